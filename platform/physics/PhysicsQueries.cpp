// Ray and overlap queries against the world as it is now.
#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletContext.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

namespace {

// Raycasts and sphere overlaps share one path. Arguments are checked, pending rebuilds and moved
// transforms are pushed into Bullet, and Bullet then runs the test through a callback that filters
// triggers and records hits. Each recorded object and child index is finally turned into a slot in
// the world's collider table. The sync has to come before the test, because it can replace the
// shapes and objects being tested.
struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, bool triggers)
        : ClosestRayResultCallback(from, to), includeTriggers(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // Triggers are recognised by the no-contact-response flag that AddProxy sets on them;
        // solid colliders don't carry it.
        return includeTriggers || !(o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // The base class keeps the object but not the part that was hit. Bullet reports only hits
        // no farther than the closest so far, so the last index stored belongs to the final hit.
        childIndex = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    bool includeTriggers;
    int childIndex = -1;
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const btCollisionObject* probe, bool triggers) : probe(probe), includeTriggers(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ContactResultCallback::needsCollision(proxy)) return false;
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return includeTriggers || !(o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet can also report points across a small gap, where the distance is positive;
        // touching at exactly 0 counts as overlap.
        if (cp.getDistance() > 0) return 0;
        // The probe may arrive on either side of the pair, so the other side's object and index
        // are kept.
        if (w0->getCollisionObject() == probe) hits.push_back({w1->getCollisionObject(), index1});
        else hits.push_back({w0->getCollisionObject(), index0});
        return 0;
    }
    const btCollisionObject* probe;
    bool includeTriggers;
    std::vector<std::pair<const btCollisionObject*, int>> hits;
};

}  // namespace

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                           QueryTriggers triggers) {
    RequireFinite(origin, "ray origin");
    RequireFinite(direction, "ray direction");
    const float length = glm::length(direction);
    // The negated comparison would also reject NaN.
    if (!(length > 0.0f)) throw std::invalid_argument("PhysicsWorld::Raycast: the direction is zero");
    if (!(maxDistance >= 0.0f) || std::isnan(maxDistance))
        throw std::invalid_argument("PhysicsWorld::Raycast: maxDistance must be >= 0");
    SyncTransforms();
    // An infinite range would give a non-finite end point, so it is capped.
    const float reach = std::isfinite(maxDistance) ? maxDistance : 1e6f;
    const btVector3 from = ToBt(origin), to = ToBt(origin + direction / length * reach);
    RayCallback callback(from, to, triggers == QueryTriggers::Collide);
    bullet_->world.rayTest(from, to, callback);
    if (!callback.hasHit()) return false;
    const int slot = ColliderSlotOf(callback.m_collisionObject, callback.childIndex);
    // Slot 0 is reserved by the constructor and never holds a collider; hit stays unchanged here.
    if (slot <= 0) return false;
    Collider* c = colliders_[slot].collider;
    hit.collider = c;
    hit.rigidbody = c->body_;
    hit.point = ToGlm(callback.m_hitPointWorld);
    hit.normal = glm::normalize(ToGlm(callback.m_hitNormalWorld));
    // The fraction runs along the normalised ray: direction (0, 0, 2) with maxDistance 10 ends 10
    // units away, so fraction 0.25 gives 2.5.
    hit.distance = callback.m_closestHitFraction * reach;
    return true;
}

size_t PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& out,
                                   QueryTriggers triggers) {
    RequireFinite(center, "sphere centre");
    if (!(radius >= 0.0f) || !std::isfinite(radius))
        throw std::invalid_argument("PhysicsWorld::OverlapSphere: radius must be >= 0 and finite");
    SyncTransforms();
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    OverlapCallback callback(&probe, triggers == QueryTriggers::Collide);
    bullet_->world.contactTest(&probe, callback);
    std::vector<int> slots;
    for (const auto& [object, index] : callback.hits) {
        const int slot = ColliderSlotOf(object, index);
        if (slot > 0) slots.push_back(slot);
    }
    // One collider can yield several contact points, so slots {5, 2, 5} become {2, 5}.
    std::sort(slots.begin(), slots.end());
    slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
    // Results are appended without clearing out; the return value counts only this call's
    // colliders.
    for (int slot : slots) out.push_back(colliders_[slot].collider);
    return slots.size();
}

}  // namespace engine
