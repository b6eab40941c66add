#pragma once
// A sphere collider, centred on `center`. Under a non-uniform scale the largest axis scale
// applies to the radius.
#include "platform/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);  // > 0, default 0.5

protected:
    btCollisionShape* CreateShape(const glm::vec3& scale, btCollisionShape*& companion) override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
