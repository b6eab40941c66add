#pragma once
// The main scene's upper platform and the switch between the two: the hole as AttachHole puts it
// (game/hole/HoleSetup: ground, hole, environment objects, scenery, hole camera), then the
// platform switch, the countdown, the run's tally, the transfer pad on the character platform and
// the tutorials.
//
// On a first launch the hole camera is live and PLAY starts the first run; a returning player is
// put on the character platform by the loading screen's hand-over (the main scene wires it to
// `platforms`).
#include <vector>

#include "game/scenes/CharacterPlatform.h"

namespace engine {
class GameObject;
class Scene;
class VirtualCamera;
}  // namespace engine
class UIManager;
struct HoleData;
struct CharacterPlatformData;
class HoleManager;
class HoleController;
class HoleTimer;
class EnvironmentList;
class PlatformSwitchManager;
class TransUpPlatform;

struct HolePlatformRig {
    engine::GameObject* ground = nullptr;
    HoleManager* hole = nullptr;
    HoleController* controller = nullptr;
    HoleTimer* timer = nullptr;
    EnvironmentList* environments = nullptr;
    PlatformSwitchManager* platforms = nullptr;
    TransUpPlatform* pad = nullptr;
    engine::VirtualCamera* holeCamera = nullptr;
};

// `hole` and `lower` must outlive the scene; `character` is the lower platform as built; the
// countdown, the pad's charge bar, the panel and the tutorials go on `canvas`.
HolePlatformRig BuildHolePlatform(engine::Scene& scene, const HoleData& hole, const CharacterPlatformData& lower,
                                  const CharacterPlatform& character, engine::GameObject& canvas);
