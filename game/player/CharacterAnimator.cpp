#include "game/player/CharacterAnimator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Time.h"

namespace {
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

void Pose(const engine::Ref<engine::Transform>& limb, const glm::vec3& eulerDegrees) {
    if (engine::Transform* t = limb.get()) t->SetLocalEulerAngles(eulerDegrees);
}
}  // namespace

void CharacterAnimator::SetFloat(std::string_view name, float value) {
    auto it = floats_.find(name);
    if (it == floats_.end()) floats_.emplace(std::string(name), value);
    else it->second = value;
}

float CharacterAnimator::GetFloat(std::string_view name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

void CharacterAnimator::SetBool(std::string_view name, bool value) {
    auto it = bools_.find(name);
    if (it == bools_.end()) bools_.emplace(std::string(name), value);
    else it->second = value;
}

bool CharacterAnimator::GetBool(std::string_view name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

float CharacterAnimator::WalkAmount() const {
    const float x = GetFloat("x"), y = GetFloat("y");
    return std::min(1.0f, std::sqrt(x * x + y * y));
}

void CharacterAnimator::Awake() {
    if (engine::Transform* b = body.get()) bodyRestY_ = b->localPosition().y;
}

void CharacterAnimator::LateUpdate() {
    const float dt = engine::Time::deltaTime();
    const float playback = std::max(0.0f, speed);
    const bool working = GetBool("working");
    const bool carrying = GetBool("carrying");
    // A working character stands still whatever the blend says.
    const float walk = working ? 0.0f : WalkAmount();

    phase_ = std::fmod(phase_ + dt * playback * cyclesPerSecond * walk, 1000.0f);
    const float swing = std::sin(phase_ * kTwoPi) * walk;

    // Legs swing opposite each other about the hip (x axis, positive pitch lifts a leg forward).
    Pose(leftLeg, {swing * strideDegrees, 0.0f, 0.0f});
    Pose(rightLeg, {-swing * strideDegrees, 0.0f, 0.0f});

    if (working) {
        workPhase_ = std::fmod(workPhase_ + dt * playback * 2.2f, 1000.0f);
        // Hammering: the right arm rises high and strikes down; the left one braces in front.
        const float strike = 0.5f + 0.5f * std::sin(workPhase_ * kTwoPi);
        Pose(rightArm, {40.0f + 110.0f * strike, 0.0f, -8.0f});
        Pose(leftArm, {55.0f, 0.0f, 10.0f});
    } else if (carrying) {
        // Arms held forward under the column, with a small sway of the walk.
        Pose(leftArm, {80.0f + swing * 6.0f, 0.0f, 6.0f});
        Pose(rightArm, {80.0f - swing * 6.0f, 0.0f, -6.0f});
    } else {
        Pose(leftArm, {-swing * armSwingDegrees, 0.0f, 4.0f});
        Pose(rightArm, {swing * armSwingDegrees, 0.0f, -4.0f});
    }

    if (engine::Transform* b = body.get()) {
        glm::vec3 p = b->localPosition();
        p.y = bodyRestY_ + bobHeight * std::abs(std::sin(phase_ * kTwoPi)) * walk;
        b->SetLocalPosition(p);
    }
}
