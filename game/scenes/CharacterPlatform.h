#pragma once
// The main scene's lower platform: the ground (walkable, tagged "Ground"), the obstacles and
// props, the character with its follow camera, the magnet and stack, the loose items (those of the
// last quit, or a start scatter on a first launch), and construction: the sale areas with their
// building sites, the target arrow and the camera manager.
//
// When the character gets control (GameStart) is the caller's choice (see the links): at PLAY
// (the UI manager's OnLevelStart), on its first frame, or whenever play comes down from the hole
// platform (the platform switch gives it then).
#include "game/carrying/CarryingSetup.h"
#include "game/construction/ConstructionSetup.h"
#include "game/player/PlayerBuilder.h"

namespace engine {
class GameObject;
class Scene;
namespace ui {
class RectTransform;
}
}  // namespace engine
class UIManager;
struct CharacterPlatformData;

// What the rest of the main scene hands the platform. Each may be missing (tests and benchmarks
// build the platform alone): without `ui` the character has control at once; without
// `mainCamera` no camera follows the character and banknotes have no target; without
// `moneyCounter` the banknote target stays straight ahead of the camera.
struct CharacterPlatformLinks {
    UIManager* ui = nullptr;
    engine::GameObject* mainCamera = nullptr;          // gets a CameraBrain when it has none
    engine::ui::RectTransform* moneyCounter = nullptr;  // the on-screen money counter
    // The platform switch gives the character control (the main scene, with the hole platform
    // above): neither PLAY nor the first frame does.
    bool controlBySwitch = false;
};

class LooseItems;

struct CharacterPlatform {
    engine::GameObject* ground = nullptr;
    LooseItems* looseItems = nullptr;  // keeps the loose items in the save
    PlayerRig player;
    CarryingRig carrying;
    ConstructionRig construction;
};

// `data` must outlive the scene.
CharacterPlatform BuildCharacterPlatform(engine::Scene& scene, const CharacterPlatformData& data,
                                         const CharacterPlatformLinks& links);
// The platform with only a UI manager (may be null) and no camera or money counter.
CharacterPlatform BuildCharacterPlatform(engine::Scene& scene, const CharacterPlatformData& data, UIManager* ui);
