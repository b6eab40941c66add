/*
 * Checks a box's edge lengths before storing them, then turns them into a scaled Bullet box when a
 * shape is requested.
 */
#include "platform/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include <stdexcept>
#include <string>

#include "platform/core/GameObject.h"

namespace engine {

void BoxCollider::SetSize(const glm::vec3& size) {
    CheckFinite(size, "size", *this);
    if (!(size.x > 0.0f && size.y > 0.0f && size.z > 0.0f))
        throw std::invalid_argument("BoxCollider on '" + gameObject().name + "': every edge of size must be > 0");
    size_ = size;
    MarkShapeDirty();
}

btCollisionShape* BoxCollider::CreateShape(const glm::vec3& scale, btCollisionShape*&) {
    // Bullet takes half extents: an edge of 2 at scale 3 gives 3.
    const glm::vec3 half = 0.5f * size_ * scale;
    return new btBoxShape(btVector3(half.x, half.y, half.z));
}

}  // namespace engine
