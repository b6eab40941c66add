/*
 * Turns a stored radius and a scale into a Bullet sphere; changing the radius marks the shape
 * dirty.
 */
#include "platform/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/core/GameObject.h"

namespace engine {

void SphereCollider::SetRadius(float radius) {
    if (!(radius > 0.0f) || !std::isfinite(radius))
        throw std::invalid_argument("SphereCollider on '" + gameObject().name + "': radius must be > 0, got " +
                                    std::to_string(radius));
    radius_ = radius;
    MarkShapeDirty();
}

// Radius 0.5 under scale (1, 2, 3) gives 1.5. The companion shape is left untouched.
btCollisionShape* SphereCollider::CreateShape(const glm::vec3& scale, btCollisionShape*&) {
    return new btSphereShape(radius_ * std::max({scale.x, scale.y, scale.z}));
}

}  // namespace engine
