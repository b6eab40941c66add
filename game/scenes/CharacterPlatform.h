#pragma once
// The main scene's lower platform: the ground (walkable, tagged "Ground"), the obstacles and
// props, the character with its follow camera, the magnet and stack, and a scatter of items.
//
// When the character gets control (GameStart) is the caller's choice: at PLAY (the UI manager's
// OnLevelStart), on its first frame, or whenever play comes down from the hole platform (the
// platform switch gives it then).
#include "game/carrying/CarryingSetup.h"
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
};

enum class CharacterControlStart { OnPlay, AtOnce, ByPlatformSwitch };

// `data` must outlive the scene. The main camera (tag "MainCamera") gets a CameraBrain when it has
// none, so the follow camera drives it. `ui` is needed for OnPlay (without it: AtOnce).
CharacterPlatform BuildCharacterPlatform(engine::Scene& scene, const CharacterPlatformData& data, UIManager* ui,
                                         CharacterControlStart control = CharacterControlStart::OnPlay);
