/*
 * Validates and stores a capsule's dimensions, marks the shape dirty on a change, and converts the
 * full height into the form Bullet expects when CreateShape runs.
 */
#include "platform/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/core/GameObject.h"

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
    // The negated comparison also catches NaN, and throwing before the assignment keeps the old
    // radius.
    if (!(radius > 0.0f) || !std::isfinite(radius))
        throw std::invalid_argument("CapsuleCollider on '" + gameObject().name + "': radius must be > 0, got " +
                                    std::to_string(radius));
    radius_ = radius;
    MarkShapeDirty();
}

void CapsuleCollider::SetHeight(float height) {
    if (!(height > 0.0f) || !std::isfinite(height))
        throw std::invalid_argument("CapsuleCollider on '" + gameObject().name + "': height must be > 0, got " +
                                    std::to_string(height));
    height_ = height;
    MarkShapeDirty();
}

void CapsuleCollider::SetDirection(Direction direction) {
    direction_ = direction;
    MarkShapeDirty();
}

btCollisionShape* CapsuleCollider::CreateShape(const glm::vec3& scale, btCollisionShape*&) {
    const int axis = static_cast<int>(direction_);
    // Direction's values double as vector indices, and the modulo picks the two axes across the
    // capsule: Y (1) gives 2 and 0.
    const float radius = radius_ * std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    const float height = height_ * scale[axis];
    // Height 2 with radius 0.5 leaves a cylinder of 1; height 0.8 would give -0.2, so it is
    // clamped to 0.
    const float cylinder = std::max(0.0f, height - 2.0f * radius);  // Bullet's height excludes the caps
    switch (direction_) {
    case Direction::X: return new btCapsuleShapeX(radius, cylinder);
    case Direction::Z: return new btCapsuleShapeZ(radius, cylinder);
    case Direction::Y: break;
    }
    return new btCapsuleShape(radius, cylinder);
}

}  // namespace engine
