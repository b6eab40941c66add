#pragma once
// A capsule collider: a cylinder with hemispherical ends along one local axis, centred on
// `center`. `height` is the full length including both ends (at least 2 × radius; a shorter
// height gives a sphere). The axis scale applies to the height, the larger of the other two to
// the radius.
#include "platform/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    enum class Direction { X = 0, Y = 1, Z = 2 };

    float radius() const { return radius_; }
    void SetRadius(float radius);  // > 0, default 0.5
    float height() const { return height_; }
    void SetHeight(float height);  // > 0, default 2
    Direction direction() const { return direction_; }
    void SetDirection(Direction direction);

protected:
    btCollisionShape* CreateShape(const glm::vec3& scale, btCollisionShape*& companion) override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    Direction direction_ = Direction::Y;
};

}  // namespace engine
