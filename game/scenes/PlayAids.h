#pragma once
// What helps the player steer on both platforms, over the screens' canvas:
// - the floating joystick: a ring where the finger goes down and a knob that follows it, shown
//   only while the character or the hole has control, with that platform's dead zone
//   (controls.json joystick.deadZone, hole.json hole.steeringDeadZone);
// - the hand hint: a swinging hand with "DRAG TO MOVE" that comes up when a new player (no site of
//   the first area bought yet: what the save already holds, nothing more is stored) has left the
//   screen untouched for joystick.hintAfterIdle seconds while steering is theirs and no screen,
//   panel or tutorial is up.
namespace engine {
class Transform;
class Scene;
}  // namespace engine
class FloatingJoystick;
class IdleHint;
class UIManager;
class PlatformSwitchManager;
struct JoystickSettings;
struct ConstructionData;

struct PlayAidsRig {
    FloatingJoystick* joystick = nullptr;
    IdleHint* hint = nullptr;
};

// `joystick` and `construction` must outlive the scene.
PlayAidsRig BuildPlayAids(engine::Scene& scene, engine::Transform& canvas, const JoystickSettings& joystick,
                          float holeDeadZone, const ConstructionData& construction, UIManager& ui,
                          PlatformSwitchManager& platforms);
