#pragma once
// A box collider: an axis-aligned box in its object's local space, centred on `center`.
#include "platform/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    // Full edge lengths in the object's local units (default 1 × 1 × 1). Each must be > 0.
    const glm::vec3& size() const { return size_; }
    void SetSize(const glm::vec3& size);

protected:
    btCollisionShape* CreateShape(const glm::vec3& scale, btCollisionShape*& companion) override;

private:
    glm::vec3 size_{1.0f};
};

}  // namespace engine
