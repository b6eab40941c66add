#pragma once
// Moves play between the two platforms. Each switch is a pipeline of steps in this order (the
// same numbers mark them in the source); the singletons each step reaches are named.
//
// SwitchToBottom (the countdown's end, a returning player's start, key B):
//   1. The first one ever ("gameopened" still 0) shows the second tutorial, turns the
//      control-centre arrow on and shows it (IndicatorManager, game/construction) and hides the
//      first-launch hint; any later one turns the arrow off.
//   2. Items may be picked up again (Globals::stackActive) and "gameopened" is stored as 1.
//   3. Hole steering stops (HoleController::HoleControlDeActive: the hole is back at its start
//      2 s later).
//   4. The character gets control and its stack collects (PlayerController, game/player;
//      StackCollect, game/carrying).
//   5. The character camera goes live.
//   6. A hole-upgrade panel still waiting to open is dropped (it belongs to the run that ended).
//   7. The hole flattens and the counter shows the full time again (HoleManager::HoleScaleDown,
//      HoleTimer::Initial).
//   8. The fog fades in over about 1.33 s (FogOpen; a fade still running is dropped).
//
// SwitchToUp (the transfer pad, key G):
//   1. The control-centre arrow turns off (IndicatorManager).
//   2. Items are no longer picked up (Globals::stackActive).
//   3. The hole-upgrade panel opens `panelDelay` (1.5 s) later (a panel still waiting is dropped).
//   4. The character stops (PlayerController::PlayerControlDeActive).
//   5. The hole camera goes live.
//   6. The building requirements trim the drop patterns (AvailableForPurchase::RequirementsSets,
//      game/construction).
//   7. The platform is topped up (EnvironmentList::AddCheck: the reserve comes in when few
//      stand, and a long city refills what was swallowed).
//   8. The hole regains its height (HoleManager::HoleScaleUp).
//   9. The fog fades out over about 2 s (FogClose; a fade still running is dropped).
// Steering and the countdown begin only when that panel is closed (HoleUpgradeClose:
// HoleController::GameStart, HoleTimer::CounterStart).
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace engine {
class GameObject;
class VirtualCamera;
}  // namespace engine

class PlatformSwitchManager : public engine::Component {
public:
    static inline PlatformSwitchManager* Instance = nullptr;
    static constexpr int kLivePriority = 10;       // the hole camera while play is up
    static constexpr int kCharacterPriority = 1;  // the character camera while play is down

    engine::Ref<engine::VirtualCamera> holeCam;       // required
    engine::Ref<engine::VirtualCamera> characterCam;  // required
    engine::Ref<engine::GameObject> holeUpgradeGO;
    engine::Ref<engine::GameObject> joystickTutorialGO;
    engine::Ref<engine::GameObject> joystickTutorial2GO;
    engine::Ref<engine::GameObject> dropTheJunksGO;
    float firstFog = 40.0f;  // fog end while play is on the character platform
    float lastFog = 120.0f;  // the far fog end the fades start from or go to
    float panelDelay = 1.5f;  // seconds from SwitchToUp to the hole-upgrade panel

    void SwitchToBottom();
    void SwitchToUp();
    void HoleUpgradeClose();
    void JoyStick2Close();
    // Which platform has play now: the one whose camera is live ("hole" or "character").
    bool holeInPlay() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine HoleUpgradeOpenDelayed();
    engine::Routine FogOpen();
    engine::Routine FogClose();
    engine::RoutineId fogRoutine_ = 0;
    engine::RoutineId panelRoutine_ = 0;
};
