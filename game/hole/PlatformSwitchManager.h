#pragma once
// Moves play between the two platforms.
//
// SwitchToBottom (the countdown's end, a returning player's start, key B): hole steering stops
// (the hole is back at its start 2 s later), the character gets control and may pick items up,
// the character camera goes live, the hole flattens, the fog fades in over about 1.33 s and the
// counter shows the full time again. The first one ever ("gameopened" still 0) shows the second
// tutorial and hides the first-launch hint.
//
// SwitchToUp (the transfer pad, key G): the character stops, the hole camera goes live, the
// building requirements trim the drop patterns, the platform is topped up, the hole regains its
// height, the fog fades out over about 2 s, and 1.5 s later the hole-upgrade panel opens.
// Steering and the countdown begin only when that panel is closed (HoleUpgradeClose).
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
