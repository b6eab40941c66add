#pragma once
// Everything the designers tune or lay out, read from the data folder before anything starts.
// A broken file throws engine::DataError naming the file, the field and what was expected.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "game/hole/HoleData.h"
#include "game/scenes/CharacterPlatformData.h"
#include "game/scenes/LoadingScreen.h"
#include "game/models/ModelParts.h"
#include "game/presentation/GameSounds.h"
#include "game/state/LevelScriptable.h"
#include "platform/render/RenderSettings.h"

// The sky, the sun and the haze: data/look.json.
struct LookSettings {
    glm::vec4 sky{0.55f, 0.80f, 0.98f, 1.0f};  // the camera's clear colour
    engine::LightSettings light;
    engine::FogSettings fog;
};
LookSettings LoadLookSettings(const std::filesystem::path& file);

// What one level of the list plays on: the hole platform's world and scenery, the character
// platform's sale areas, sites, buildings, drop patterns and scenery, and the look. Everything
// else (tuning, the platforms' layout, upgrades) is the game's own and shared by every level.
struct LevelData {
    std::string keyPrefix;
    CharacterPlatformData characterPlatform;
    HoleData hole;
    LookSettings look;
};

struct GameData {
    std::filesystem::path dir;
    std::vector<LevelScriptable> levels;
    std::map<std::string, ModelDescription> levelTemplates;
    std::vector<LevelData> levelData;  // one per entry of `levels`, same order
    // The first level's (tests and tools that build one level read these).
    CharacterPlatformData characterPlatform;
    HoleData hole;
    LoadingSettings loading;
    GameSoundSet sounds;
    LookSettings look;
};

// Reads levels.json and every file it names. Each level entry may name its own files (paths
// inside the data folder) and must have a key prefix no other level has ("" or letters and
// digits ending in '.'); a level list that is empty, names a file that is not there or repeats a
// prefix throws engine::DataError naming levels.json and the entry.
GameData LoadGameData(const std::filesystem::path& dir);

// The data folder: `flag` when given, else $SINKHOLE_DATA, else data/ next to the executable's
// folder or its parents (a build tree inside the checkout), else the checkout this was built from.
std::filesystem::path FindDataDir(const std::string& flag, const std::filesystem::path& executable);
