/*
 * Computes a shot's pose from its targets and writes it into the camera's own transform.
 * UpdatePose works in a fixed order: framing shift, damped position, then rotation from the new
 * position. The transform doubles as the damping state, and hasPose_ tells whether it holds a
 * position to ease from.
 */
#include "platform/render/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/render/RenderWorld.h"

namespace engine {

namespace {
// Orders activations and raises across the process: the newest wins a priority tie.
uint64_t NextStamp() {
    static uint64_t counter = 0;
    return ++counter;
}
}  // namespace

// Takes a new stamp even when the value is unchanged, so the call wins ties; writing `priority`
// directly does not.
void VirtualCamera::SetPriority(int value) {
    priority = value;
    activationStamp_ = NextStamp();
}

glm::vec3 VirtualCamera::TargetPosition() const {
    if (Transform* target = follow.get()) return target->position() + followOffset;
    return transform().position();
}

glm::vec3 VirtualCamera::FramingShift(const glm::vec3& target) const {
    if (!framing.enabled || !follow) return glm::vec3(0.0f);
    // The view is measured from the undamped target, so the camera's lag does not affect the
    // shift.
    const GroundRect seen =
        camera_math::ViewOnGround(CameraPose{target, transform().rotation(), fieldOfView}, viewAspect, framing.height);
    glm::vec2 shift(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        const float lo = framing.area.min[axis], hi = framing.area.max[axis];
        // For an area of 0 to 10, a view of -2 to 5 shifts by 2, and one of 6 to 13 by -3. A wider
        // view of -4 to 10 has its centre moved from 3 to 5, also a shift of 2.
        if (seen.max[axis] - seen.min[axis] >= hi - lo)
            shift[axis] = 0.5f * (lo + hi) - 0.5f * (seen.min[axis] + seen.max[axis]);
        else
            shift[axis] = std::max(0.0f, lo - seen.min[axis]) + std::min(0.0f, hi - seen.max[axis]);
        shift[axis] = std::clamp(shift[axis], -framing.maxShift[axis], framing.maxShift[axis]);
    }
    return glm::vec3(shift.x, 0.0f, shift.y);
}

CameraPose VirtualCamera::UpdatePose(float deltaTime) {
    Transform& own = transform();
    glm::vec3 shift(0.0f);
    if (follow) {
        shift = FramingShift(TargetPosition());
        const glm::vec3 target = TargetPosition() + shift;
        glm::vec3 position = target;
        if (positionDamping > 0.0f && hasPose_) {
            // Exponential approach: e^-3 ≈ 5 % of the gap left after `positionDamping` seconds.
            const float keep = std::exp(-3.0f * std::max(deltaTime, 0.0f) / positionDamping);
            // With a damping of 0.5 s and a step of 0.1 s, keep is e^-0.6, so about 55 % of the
            // gap remains.
            position = target + (own.position() - target) * keep;
        }
        own.SetPosition(position);
    }
    if (Transform* look = lookAt.get()) {
        // Adding the same shift to the look-at point slides the shot sideways without turning it.
        const glm::vec3 direction = look->position() + lookAtOffset + shift - own.position();
        // A target at the camera's own position gives no direction, so the old rotation stays.
        if (glm::dot(direction, direction) > 1e-10f) own.SetRotation(Transform::LookRotation(direction));
    }
    hasPose_ = true;
    return CurrentPose();
}

CameraPose VirtualCamera::CurrentPose() const {
    return CameraPose{transform().position(), transform().rotation(), fieldOfView};
}

void VirtualCamera::SnapToTarget() {
    // With a pose held, a zero time step would keep the whole gap; clearing the flag skips
    // damping.
    hasPose_ = false;
    UpdatePose(0.0f);
}

void VirtualCamera::OnEnable() {
    activationStamp_ = NextStamp();
    hasPose_ = false;  // a shot coming back starts on its target, not where it was left
    RenderWorld::Of(scene()).Add(*this);
}

void VirtualCamera::OnDisable() { RenderWorld::Of(scene()).Remove(*this); }

}  // namespace engine
