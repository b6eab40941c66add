#pragma once
// A small animation controller for a procedurally animated character: float and bool
// parameters by name and a playback speed, turned every frame into the pose of the limbs.
//
// Parameters the pose reads (others may be set and read freely; they just do nothing):
//   "x", "y"    floats: the 2D movement blend; its length (0..1) is how much the character
//               walks: legs and arms swing with it, the cycle runs faster with `speed`
//   "carrying"  bool: both arms held forward (the carried column sits in front)
//   "working"   bool: the character stands and swings its right arm like a hammer
// A parameter never set reads 0 / false.
//
// The limbs are transforms under the character (pivots at the hip and shoulder, the part
// hanging below); any of them may be missing. LateUpdate writes their local rotations, and the
// body's bob, after every Update and routine of the frame, so what the parameters say at the end
// of the frame is what is drawn.
#include <map>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

class CharacterAnimator : public engine::Component {
public:
    float speed = 1.0f;  // playback speed; negative counts as 0

    engine::Ref<engine::Transform> body;  // bobs with the walk
    engine::Ref<engine::Transform> leftArm, rightArm, leftLeg, rightLeg;

    float strideDegrees = 38.0f;    // leg swing at a full walk
    float armSwingDegrees = 32.0f;  // arm swing at a full walk
    float cyclesPerSecond = 1.6f;   // walk cycles at a full walk and speed 1
    float bobHeight = 0.06f;

    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;

    // How much the character walks now: the length of ("x", "y"), at most 1.
    float WalkAmount() const;
    // The walk cycle's phase in cycles (grows with time, walk amount and speed).
    float phase() const { return phase_; }

    // Remembers the body's rest height.
    void Awake() override;
    // Advances the cycle and writes the pose (see the top of this file).
    void LateUpdate() override;

private:
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, bool, std::less<>> bools_;
    float phase_ = 0.0f;
    float workPhase_ = 0.0f;
    float bodyRestY_ = 0.0f;
};
