#pragma once
// The main scene's lower platform: the ground (walkable, tagged "Ground"), the obstacles and
// props, the character with its follow camera, the magnet and stack, a scatter of items, and
// construction: the sale areas with their building sites, the target arrow and the camera manager.
//
// Play on it begins when the start screen's PLAY is pressed: the UI manager's OnLevelStart
// gives the character control (GameStart). Before that the character stands.
#include "game/carrying/CarryingSetup.h"
#include "game/construction/ConstructionSetup.h"
#include "game/player/PlayerBuilder.h"

namespace engine {
class GameObject;
class Scene;
}
class UIManager;
struct CharacterPlatformData;

struct CharacterPlatform {
    engine::GameObject* ground = nullptr;
    PlayerRig player;
    CarryingRig carrying;
    ConstructionRig construction;
};

// `data` must outlive the scene. The main camera (tag "MainCamera") gets a CameraBrain when it has
// none, so the follow camera drives it. `ui` may be null: the character then has control at once.
CharacterPlatform BuildCharacterPlatform(engine::Scene& scene, const CharacterPlatformData& data, UIManager* ui);
