#pragma once
// The character platform's data, read before anything starts:
//   data/character_platform.json  ground size, obstacles and props, the character's start, the
//                                 start scatter of items, how many loose items the save keeps
//   data/controls.json, data/camera.json   the player's tuning (PlayerSettingsData.h)
//   data/upgrades.json                     the upgrade tables (UpgradeData.h)
//   data/carrying.json, drop_patterns.json the carrying tuning (CarryingData.h)
//   data/sale_areas.json, buildings.json, construction.json  the sale areas, their sites and
//                                          buildings (ConstructionData.h)
// A broken file throws engine::DataError naming the file, the field and what was expected.
#include <filesystem>
#include <string>
#include <vector>
#include <glm/glm.hpp>

#include "game/carrying/CarryingData.h"
#include "game/construction/ConstructionData.h"
#include "game/player/PlayerSettingsData.h"
#include "game/models/ModelParts.h"
#include "game/models/SceneryData.h"
#include "game/upgrades/UpgradeData.h"

struct PlatformObstacle {
    std::string name;
    glm::vec3 position{0.0f};  // on the ground
    float heading = 0.0f;      // degrees about the up axis
    // The navigation cut: a box of `size` standing on `position`, or an upright cylinder.
    bool cylinder = false;
    glm::vec3 size{1.0f};
    float radius = 0.5f, height = 1.0f;
    ModelDescription model;  // parts local to `position`
};

// Positions in character_platform.json are local to its "origin", the point of the world where the
// platform sits (below the hole platform); the loader turns them into world positions.
struct CharacterPlatformLayout {
    glm::vec3 origin{0.0f};        // world position of the platform's local (0, 0, 0)
    glm::vec3 groundCenter{0.0f};  // the middle of the walkable top
    glm::vec2 groundSize{20.0f, 30.0f};
    glm::vec4 groundColour{0.56f, 0.82f, 0.44f, 1.0f};
    glm::vec4 rimColour{0.79f, 0.56f, 0.34f, 1.0f};
    glm::vec3 characterStart{0.0f};
    float characterHeading = 0.0f;
    float moneyTargetDepth = 12.0f;  // how far in front of the camera banknotes fly to
    glm::vec3 scatterCenter{0.0f};
    float scatterRadius = 5.0f;
    int scatterCount = 12;  // the start scatter: only on a save that has no loose items kept yet
    int looseItemsKept = 400;  // how many loose items the save keeps at most (LooseItems.h)
    std::vector<PlatformObstacle> obstacles;
    // The upgrade area: standing in it for two seconds opens the character upgrade panel.
    glm::vec3 upgradeAreaPosition{12.0f, 0.0f, 11.0f};
    glm::vec2 upgradeAreaSize{3.2f, 3.2f};
    // The marker over the area while an upgrade waits there: its height over the area and its
    // bounce (UpDownAnimation's positionFactor 0..5 and positionSpeed 0..10).
    float upgradeMarkerHeight = 3.2f, upgradeMarkerBounce = 5.0f, upgradeMarkerBounceSpeed = 4.0f;
};

struct CharacterPlatformData {
    CharacterPlatformLayout layout;
    PlayerSettings player;
    UpgradeSettings upgrades;
    CarryingData carrying;
    ConstructionData construction;
    SceneryData scenery;  // character_scenery.json: the plaza, the street, the hedges, the countryside
};

// Also refuses drop patterns that do not cover every sale area (each area reads its own pattern).
CharacterPlatformData LoadCharacterPlatformData(const std::filesystem::path& dataDir);
// Reads only character_platform.json (tests).
CharacterPlatformLayout LoadCharacterPlatformLayout(const std::filesystem::path& file);
