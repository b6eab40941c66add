#pragma once
// A rigid body: puts its object (and the colliders on it and on children without a body of
// their own) under the physics world's control.
//
// - Dynamic (the default): gravity, forces and contacts move it; after each physics step its
//   pose is written into the object's Transform. Moving that Transform from game code teleports
//   the body at the next step.
// - Kinematic (`isKinematic`): it follows its Transform (synced before each step, with the
//   velocity of that move, so it pushes dynamic bodies) and ignores forces and gravity.
//
// Everything here may be called at any time, including from physics callbacks: switching
// kinematic, the mass, gravity, drag or constraints applies at once (before the next step);
// forces added from Update or a routine accumulate until the next step. The body is created
// when the component is enabled and removed when it is disabled or destroyed; its colliders
// then become static. Values set before the first step (velocity, forces) are kept for it.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Component.h"

class btRigidBody;
class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Collider;

enum class ForceMode {
    Force,           // continuous force in newtons, applied over the next step (default)
    Acceleration,    // continuous, mass ignored (m/s²)
    Impulse,         // instant change of momentum (N·s)
    VelocityChange,  // instant change of velocity, mass ignored (m/s)
};

// Axes the solver may not move or turn the body along (bit flags).
enum RigidbodyConstraints : uint32_t {
    FreezeNone = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void SetMass(float kilograms);  // > 0; throws std::invalid_argument otherwise
    bool isKinematic() const { return kinematic_; }
    void SetKinematic(bool kinematic);  // a dynamic body starts at rest when switched
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    // Linear and angular drag in 1/s: velocity falls by about a factor e^-drag per second.
    float drag() const { return drag_; }
    void SetDrag(float drag);  // >= 0
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);  // >= 0, default 0.05
    // The fastest the body may spin, in radians per second (default 7, as common engines cap it).
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void SetMaxAngularVelocity(float radiansPerSecond);  // > 0
    uint32_t constraints() const { return constraints_; }
    void SetConstraints(uint32_t flags);

    // World-space velocities (centre of the object's origin). Setting them on a kinematic body
    // does nothing: it moves with its Transform.
    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const;  // radians per second
    void SetAngularVelocity(const glm::vec3& w);

    // Forces at the centre of mass. Ignored on kinematic bodies. Wakes a sleeping body.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

    // Static contacts only: the body's solid shapes meet only solid colliders without a rigid
    // body (the ground, walls). Other bodies, dynamic or kinematic, and every trigger pass through
    // it without events; its pairs with them end with Exit in the next step. For what has gone
    // where nothing but the ground matters any more (a thing falling out of sight to the ground
    // below), whose contacts with the others around it would cost a step for nothing.
    bool staticContactsOnly() const { return staticContactsOnly_; }
    void SetStaticContactsOnly(bool only);

    // Sleeping: a dynamic body at rest for a while stops simulating until something touches it,
    // a force is added, or WakeUp is called. `neverSleep` keeps it awake for good.
    bool neverSleep() const { return neverSleep_; }
    void SetNeverSleep(bool never);
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    // Joins / leaves the scene's physics world. Derived components that override them must call
    // these.
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Collider;

    void ApplyPending();
    void ApplyDamping();
    void ApplyFactors();
    void ApplyGravity();

    float mass_ = 1.0f;
    bool kinematic_ = false;
    bool useGravity_ = true;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float maxAngularVelocity_ = 7.0f;
    uint32_t constraints_ = FreezeNone;
    bool neverSleep_ = false;
    bool staticContactsOnly_ = false;

    // Kept until the Bullet body exists.
    glm::vec3 pendingVelocity_{0.0f}, pendingAngularVelocity_{0.0f};
    glm::vec3 pendingForce_{0.0f}, pendingTorque_{0.0f};
    glm::vec3 pendingImpulse_{0.0f}, pendingAngularImpulse_{0.0f};
    bool hasPending_ = false;

    // --- owned by PhysicsWorld while registered ----------------------------------------------
    PhysicsWorld* world_ = nullptr;
    uint32_t slot_ = 0;
    btRigidBody* body_ = nullptr;
    btCollisionShape* compound_ = nullptr;   // owned when the body needs a compound shape
    std::vector<Collider*> solids_;          // its solid colliders, in child-shape order
    int attachedTriggers_ = 0;               // trigger colliders riding on it (own proxies)
    glm::vec3 preStepVelocity_{0.0f};        // for Collision::relativeVelocity
    uint32_t seenChange_ = 0;                // Transform::changeCount() after the last sync
    bool queued_ = false;
    uint8_t kinematicAwake_ = 0;             // kinematic kept active: 2 placed, 1 for the coming step
    bool awake_ = false;                     // simulated in the last step (pose to write back)
};

}  // namespace engine
