/*
 * Keeps a collider's settings and passes their changes to the physics world it is registered with.
 * Enabling registers it; disabling or destruction unregisters it. While world_ is null, setters
 * just store their values; otherwise they also queue a rebuild. Body lookup and world bounds read
 * the state that the world and the rigid body hold.
 */
#include "platform/physics/Collider.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletContext.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

Collider::~Collider() {
    if (world_) world_->Unregister(*this);
}

void Collider::OnEnable() { PhysicsWorld::Of(scene()).Register(*this); }

void Collider::OnDisable() {
    if (world_) world_->Unregister(*this);
}

void Collider::SetTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    if (world_) world_->QueueRebuild(*this);
}

void Collider::SetCenter(const glm::vec3& center) {
    CheckFinite(center, "center", *this);
    // shapeDirty_ is left alone: the shape is built around the origin, so moving the centre does
    // not change it.
    center_ = center;
    if (world_) world_->QueueRebuild(*this);
}

void Collider::SetFriction(float friction) {
    // NaN fails the comparison and is rejected; infinity passes it, hence the second test.
    if (!(friction >= 0.0f) || !std::isfinite(friction))
        throw std::invalid_argument("Collider on '" + gameObject().name + "': friction must be >= 0, got " +
                                    std::to_string(friction));
    friction_ = friction;
    if (world_) world_->QueueRebuild(*this);
}

void Collider::SetRestitution(float restitution) {
    if (!(restitution >= 0.0f && restitution <= 1.0f))
        throw std::invalid_argument("Collider on '" + gameObject().name + "': restitution must be in [0, 1], got " +
                                    std::to_string(restitution));
    restitution_ = restitution;
    if (world_) world_->QueueRebuild(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // Walks from this object up to the root. A Rigidbody with no world_ is skipped, so one higher
    // up can still be found.
    for (const Transform* t = &transform(); t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (auto* body = dynamic_cast<Rigidbody*>(c.get()); body && body->world_) return body;
    return nullptr;
}

bool Collider::GetWorldBounds(glm::vec3& min, glm::vec3& max) const {
    // Registered but not yet built means no bounds; min and max stay untouched on every false
    // return.
    if (!world_ || !shape_) return false;
    btTransform pose;
    // The collider's own Bullet object takes precedence, so a trigger on a body uses the proxy's
    // pose.
    if (proxy_) {
        pose = proxy_->getWorldTransform();
    } else if (body_ && body_->body_ && childIndex_ >= 0) {
        pose = body_->body_->getWorldTransform();
        // In a compound the child's offset is relative to the body, so it is applied after the
        // body's pose; a lone shape uses that pose directly.
        if (body_->compound_) pose = pose * static_cast<btCompoundShape*>(body_->compound_)->getChildTransform(childIndex_);
    } else {
        return false;
    }
    btVector3 lo, hi;
    shape_->getAabb(pose, lo, hi);
    min = ToGlm(lo);
    max = ToGlm(hi);
    return true;
}

void Collider::MarkShapeDirty() {
    shapeDirty_ = true;
    if (world_) world_->QueueRebuild(*this);
}

void Collider::CheckFinite(const glm::vec3& v, const char* what, const Collider& owner) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
        throw std::invalid_argument("Collider on '" + owner.gameObject().name + "': " + what + " is not finite");
}

}  // namespace engine
