#pragma once
// Steers the hole under the finger, like a floating joystick anchored where the press began: the
// hole moves towards the finger's direction from that spot at the speed of the hole-speed level,
// 5 % slower per hole-radius tier but never slower than level 0, inside the fixed bounds
// x -18..18, z -10..9 (shrunk by the controller's own scale, which the hole manager keeps at the
// hole's size, so the whole opening stays on the platform). The camera's follow point trails the
// hole in x, height and depth, `followLead` metres nearer the camera than the hole.
//
// The finger steers only once it leaves the dead zone around where it went down (`deadZone`,
// SteeringDeadZone.h); a press that begins on a button or panel is the UI's and steers nothing.
//
// Off after creation; GameStart switches it on (and the detector collider with it),
// HoleControlDeActive off, and 2 s later OnHomeTime is raised: the hole manager, listening,
// puts the hole back at its start. On the first launch
// ("gameopened" 0) the Start notification starts it too.
//
// The controller sits on a child of the hole manager's object and moves that parent.
#include <vector>

#include <glm/glm.hpp>

#include "game/state/ObserverSystem.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"

namespace engine {
class Collider;
}
struct HoleUpgradeSettings;

class HoleController : public ObserverSystem::Observer {
public:
    static inline HoleController* Instance = nullptr;
    // Holds pressMove, added once at creation; entries die with the controller.
    static inline engine::Event<> OnControl;
    // Holds _Update while steering is on.
    static inline engine::Event<> OnUpdate;
    // Raised two seconds after HoleControlDeActive, in the routine step; the hole goes home.
    engine::Event<> OnHomeTime;

    static constexpr float kMinX = -18.0f, kMaxX = 18.0f, kMinZ = -10.0f, kMaxZ = 9.0f;
    // Whether a hole of scale `size`, kept inside the bounds, can get its opening over `at`.
    static bool WithinReach(glm::vec3 at, float size);

    // --- set before Awake ----------------------------------------------------------------------
    const HoleUpgradeSettings* _holeUpgradeSettings = nullptr;  // required
    engine::Ref<engine::Transform> cameraFollowPoint;           // required
    float deadZone = 0.0f;  // canvas units
    // Metres the camera's follow point keeps nearer the camera (world +z) than the hole, so the
    // hole shows in the upper part of the screen, clear of the thumb and the joystick.
    float followLead = 0.0f;

    // --- runtime state ---------------------------------------------------------------------
    glm::vec2 firstPressPos{0.0f};
    bool press = false;
    glm::vec3 objPosition{0.0f};
    glm::vec3 camFirstPosition{0.0f};
    engine::Ref<engine::Collider> _collider;  // the own collider, switched on by GameStart

    // Switches the detector on and steering on (once: a second call while steering adds nothing).
    void GameStart();
    void HoleControlDeActive();
    void OnNotify(ObserverSystem::NotificationType notificationType) override;
    void pressMove();
    bool steering() const { return OnUpdate.HasHandlers(); }
    // The speed of a move step now (see the top).
    float MoveSpeed() const;
    // Puts the camera's follow point back where it was at creation (with the hole back home).
    void FollowPointHome();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The tokens of the entries controllers added to OnControl and OnUpdate: they leave by token
    // (every controller's at once, as the lists are shared), so an entry anyone else added stays.
    static inline std::vector<engine::EventToken> controlEntries_;
    static inline std::vector<engine::EventToken> updateEntries_;

    void Init();
    void _Update();
    void generalControl();
    void move();
    engine::Routine HoleSetStartPos();
};
