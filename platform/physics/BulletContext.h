#pragma once
// Internal to the physics adapter: the Bullet objects of one world, the collision groups and
// the glm <-> Bullet conversions. Game code never includes this (Bullet stays behind the
// adapter's public headers).
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

inline btVector3 ToBt(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }
inline glm::vec3 ToGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const glm::quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline glm::quat ToGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }

inline void RequireFinite(const glm::vec3& v, const char* what) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
        throw std::invalid_argument(std::string("PhysicsWorld: ") + what + " is not finite");
}

// Broadphase groups. A pair is considered when each side's group is in the other's mask, and
// the two sides do not belong to the same rigid body (CollisionFilter below).
namespace group {
constexpr int kDynamicSolid = 1;    // solid shapes of dynamic bodies
constexpr int kStaticSolid = 2;     // solid colliders without a rigid body
constexpr int kKinematicSolid = 4;  // solid shapes of kinematic bodies
constexpr int kBodyTrigger = 8;     // triggers on a rigid body (kinematic or dynamic)
constexpr int kStaticTrigger = 16;  // triggers without a rigid body
constexpr int kAll = kDynamicSolid | kStaticSolid | kKinematicSolid | kBodyTrigger | kStaticTrigger;

// Who a group pairs with. Static–static never pairs; kinematic or static solids pair with each
// other only when kinematic contacts are on; triggers pair with everything that has a body, and
// a trigger on a body also with static solids.
inline int MaskOf(int g, bool kinematicContacts) {
    switch (g) {
    case kDynamicSolid: return kAll;
    case kStaticSolid: return kDynamicSolid | kBodyTrigger | (kinematicContacts ? kKinematicSolid : 0);
    case kKinematicSolid:
        return kDynamicSolid | kBodyTrigger | kStaticTrigger |
               (kinematicContacts ? (kKinematicSolid | kStaticSolid) : 0);
    case kBodyTrigger: return kAll;
    case kStaticTrigger: return kDynamicSolid | kKinematicSolid | kBodyTrigger;
    default: return 0;
    }
}
}  // namespace group

// Group and mask test plus "not two parts of one body". A collision object's user index 2 holds
// its rigid body's slot in the world (0 without a body).
struct CollisionFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        const int b0 = o0->getUserIndex2();
        return b0 == 0 || b0 != o1->getUserIndex2();
    }
};

// Bodies may spin at most this fast (radians per second) unless they say otherwise, as in most
// game engines: a hard throw with a big torque on a light item would otherwise spin it fast
// enough for its contacts to fling it off the ground.
inline constexpr float kDefaultMaxAngularVelocity = 7.0f;

// The world, with the spin cap applied before the solver sees the spin and again after it, before
// positions are integrated. Torques of the step are turned into spin first (capped), so a hard
// throw of a light item does not reach the contact solver as hundreds of radians per second,
// which the contacts would turn into a launch at tens of metres per second. A body's own cap
// rides in its user index 3 as thousandths of a radian per second (0: the default).
struct SpinCappedWorld : btDiscreteDynamicsWorld {
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    static btScalar SpinLimit(const btRigidBody& b) {
        const int cap = b.getUserIndex3();
        return cap > 0 ? static_cast<btScalar>(cap) * btScalar(0.001) : kDefaultMaxAngularVelocity;
    }
    static void Cap(btRigidBody& b, btVector3 w) {
        const btScalar limit = SpinLimit(b);
        const btScalar speed = w.length();
        if (speed > limit) w *= limit / speed;
        b.setAngularVelocity(w);
    }

    void predictUnconstraintMotion(btScalar timeStep) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* b = m_nonStaticRigidBodies[i];
            if (b->isStaticOrKinematicObject() || !b->isActive()) continue;
            const btVector3 torque = b->getTotalTorque();
            if (torque.isZero() && b->getAngularVelocity().length2() <= SpinLimit(*b) * SpinLimit(*b)) continue;
            Cap(*b, b->getAngularVelocity() + b->getInvInertiaTensorWorld() * torque * timeStep);
            b->applyTorque(-torque);  // now part of the spin
        }
        btDiscreteDynamicsWorld::predictUnconstraintMotion(timeStep);
    }
    void integrateTransforms(btScalar timeStep) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* b = m_nonStaticRigidBodies[i];
            if (b->isStaticOrKinematicObject() || !b->isActive()) continue;
            Cap(*b, b->getAngularVelocity());
        }
        btDiscreteDynamicsWorld::integrateTransforms(timeStep);
    }
};

struct BulletContext {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    SpinCappedWorld world{&dispatcher, &broadphase, &solver, &configuration};
    CollisionFilter filter;

    BulletContext() {
        world.getPairCache()->setOverlapFilterCallback(&filter);
        // Only awake objects get new bounds each step; the adapter updates the others itself
        // when their Transform moves them.
        world.setForceUpdateAllAabbs(false);
    }
};

}  // namespace engine
