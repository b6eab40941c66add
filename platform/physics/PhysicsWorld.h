#pragma once
// The scene's physics world: a Bullet dynamics world behind the scene's colliders and rigid
// bodies. One per scene, created on first use (`scene.System<PhysicsWorld>()`; colliders and
// rigid bodies do it themselves when enabled).
//
// One fixed step (FixedStep, phase Physics: after every FixedUpdate and the BeforePhysics
// systems of the step, before the AfterPhysics ones):
//   1. Pending changes are applied: colliders and bodies enabled, disabled, reshaped or moved
//      between bodies since the last step (the end of each frame applies them too).
//   2. Static colliders and kinematic bodies whose Transform changed since the last step
//      (Transform::changeCount) are moved to it; a dynamic body whose Transform game code moved
//      is teleported there.
//   3. The world advances by exactly `dt`.
//   4. Dynamic bodies that moved write their pose into their Transform.
//   5. Touching pairs are gathered and compared with the previous step's, and the callbacks
//      run (see below). Within a step: all Enter, Stay and Exit events in the order of the pairs,
//      each pair's first side first.
//
// Which pairs report: a pair of colliders in which at least one side has a rigid body
// (kinematic counts). If either side is a trigger it reports OnTriggerEnter/Stay/Exit(other
// collider); if neither is, OnCollisionEnter/Stay/Exit(const Collision&). Static–static pairs
// and two colliders of one body never report. Kinematic-or-static against kinematic-or-static
// reports only when one side is a trigger, unless SetKinematicContacts(true) (then solid
// kinematic bodies also report contacts with static and kinematic colliders).
// A pair starts touching (Enter) when its shapes overlap or touch (a contact point at distance
// <= 0); it keeps touching (Stay, once per step) while the narrow phase still holds a contact
// point for it (within Bullet's contact threshold, a couple of centimetres); Exit comes in the
// first step after that. Pairs whose collider was disabled or destroyed, or whose object was
// destroyed or deactivated, end without Exit.
//
// Who receives a callback: every component of the collider's object, and of the object carrying
// its rigid body when that is another (an ancestor), in the order they were added. Disabled
// components too (the objects are active): a component may switch itself on when touched. Both
// sides receive it, each with the other side as argument.
//
// What a callback may do: anything. Destroy is deferred to the end of the frame, but the
// destroyed object gets no further physics callbacks from that moment on, and neither does a
// collider disabled (or an object deactivated) inside a callback: the rest of the current
// dispatch re-checks both sides before every call. Switching a body kinematic, changing
// forces, adding or removing colliders and rigid bodies all take effect before the next step;
// the events already gathered for this step are still delivered (to sides that still qualify).
//
// Sleeping: what stands still costs nothing per step. Dynamic bodies sleep after resting a
// while (Rigidbody.h); colliders without a body and kinematic bodies sleep from the second step
// after they were placed or last moved. A pair of two sleeping sides keeps its last contacts (so
// it stays in Stay) until one of them moves. A moved kinematic body wakes the dynamic bodies it
// touches; a rewritten mesh collider wakes only what it changed the ground under, triggers
// included (MeshCollider.h); a moved trigger or static collider reports its pairs with sleeping
// bodies but does not wake them (wake the body, or move it with a kinematic one).
//
// Queries (Raycast, OverlapSphere) first apply pending changes and Transform moves, so they see
// the scene as it is now; dynamic bodies are where the last step left them.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collision.h"

class btCollisionShape;
class btCollisionObject;

namespace engine {

class Collider;
class Rigidbody;
class MeshCollider;
struct BulletContext;

class PhysicsWorld : public SceneSystem {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;

    // The scene's world, created if needed.
    static PhysicsWorld& Of(Scene& scene) { return scene.System<PhysicsWorld>(); }

    glm::vec3 gravity() const { return gravity_; }
    void SetGravity(const glm::vec3& gravity);  // default (0, -9.81, 0)

    // Contact events for solid kinematic bodies against static and kinematic colliders (off by
    // default: such pairs cost a narrow phase every step and rarely matter to game code).
    bool kinematicContacts() const { return kinematicContacts_; }
    void SetKinematicContacts(bool report);

    // Closest collider hit by the ray from `origin` along `direction` (need not be unit length)
    // within `maxDistance`. False when nothing is hit. Throws std::invalid_argument for a zero
    // or non-finite direction or a negative distance.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                 QueryTriggers triggers = QueryTriggers::Ignore);
    // Appends every collider overlapping the sphere to `out` (each once); returns how many.
    // Throws std::invalid_argument for a negative or non-finite radius.
    size_t OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& out,
                         QueryTriggers triggers = QueryTriggers::Collide);

    // Inside a trigger or contact callback: the receiving side's collider (OnTrigger* hands over
    // only the other side; it may sit on a child of the receiver). nullptr outside callbacks.
    Collider* callbackCollider() const { return callbackCollider_; }

    // Applies pending changes and Transform moves now (the step and queries do it themselves).
    void SyncTransforms();

    // One physics step and its callbacks (frame loop only).
    void FixedStep(float dt) override;
    // Applies the frame's pending changes (so nothing piles up while the time scale is 0).
    void EndOfFrame() override;

    // --- diagnostics --------------------------------------------------------------------------
    size_t colliderCount() const { return liveColliders_; }
    size_t bodyCount() const { return liveBodies_; }
    size_t touchingPairCount() const { return previous_.size(); }
    // Dynamic bodies awake after the last step (what a step simulates; sleeping and kinematic
    // bodies cost next to nothing).
    size_t awakeBodyCount() const { return awakeBodies_; }
    int64_t stepCount() const { return steps_; }

    // --- for colliders and rigid bodies -----------------------------------------------------
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    void QueueRebuild(Collider& collider);
    void QueueRebuild(Rigidbody& body);
    void ApplyBodyMode(Rigidbody& body);      // kinematic / mass / gravity switched
    void ApplyContactMask(Rigidbody& body);   // static contacts only switched
    // A mesh collider's UpdateVertices refitted its tree: drop and wake what it changed (MeshRefit.cpp).
    void MeshVerticesChanged(MeshCollider& mesh);
    // Deletes a Bullet shape after the next rebuild pass (something may still point at it).
    void RetireShape(btCollisionShape* shape);

private:
    struct ColliderSlot {
        Collider* collider = nullptr;
        const Transform* transform = nullptr;
        uint32_t generation = 1;
        uint32_t seenChange = 0;  // Transform::changeCount() at the last sync
        bool follows = false;     // has its own Bullet object that tracks the Transform
        uint8_t awake = 0;        // a trigger kept active: 2 placed, 1 for the coming step
    };
    struct BodySlot {
        Rigidbody* body = nullptr;
        const Transform* transform = nullptr;
        uint32_t generation = 1;
    };
    // A pair of colliders touching after a step; a < b (collider slots).
    struct TouchingPair {
        uint64_t key = 0;  // a << 32 | b
        uint32_t genA = 0, genB = 0;
        uint32_t contactBegin = 0, contactCount = 0;
        float minSeparation = 0.0f;
        bool trigger = false;
    };
    enum class Phase : uint8_t { Enter, Stay, Exit };
    struct PairEvent {
        TouchingPair pair;
        Phase phase;
    };
    // Raw contact data of one step, normals from b toward a.
    struct RawContact {
        glm::vec3 pointOnA, pointOnB, normalOnB;
        float distance;
    };

    void Flush();
    void RebuildCollider(Collider& collider);
    bool ResizeInPlace(Collider& collider);
    void ForgetContacts(btCollisionObject& object);
    void ClearForgottenContacts();
    void RebuildBody(Rigidbody& body);
    void DetachCollider(Collider& collider);
    void RemoveProxy(Collider& collider);
    void AddProxy(Collider& collider);
    void AddBodyToWorld(Rigidbody& body);
    void RemoveBodyFromWorld(Rigidbody& body);
    void SyncFromTransforms(float dt);
    void WriteBack();
    void GatherPairs();
    void DiffPairs();
    void Dispatch();
    bool PairLive(const TouchingPair& pair) const;
    void Deliver(const PairEvent& event, bool sideA);
    Rigidbody* ResolveBody(const Collider& collider) const;
    int ColliderSlotOf(const void* object, int childIndex) const;
    void UpdateFilter(Collider* collider, Rigidbody* body);
    void WakeForMesh(btCollisionObject& object);

    Scene& scene_;
    std::unique_ptr<BulletContext> bullet_;
    glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
    bool kinematicContacts_ = false;

    std::vector<ColliderSlot> colliders_;   // slot 0 unused
    std::vector<uint32_t> freeColliderSlots_;
    std::vector<BodySlot> bodies_;          // slot 0 unused
    std::vector<uint32_t> freeBodySlots_;
    size_t liveColliders_ = 0, liveBodies_ = 0;

    std::vector<Ref<Collider>> rebuildColliders_;
    std::vector<Ref<Rigidbody>> rebuildBodies_;
    std::vector<btCollisionShape*> retired_;
    std::vector<const btCollisionObject*> forgetContacts_;  // resized since the last step: contacts go

    // Per-step buffers, reused so that a step allocates nothing once warmed up.
    std::vector<RawContact> contacts_;
    std::vector<TouchingPair> current_, previous_;
    std::vector<PairEvent> events_;
    std::vector<ContactPoint> sideContacts_;
    bool dispatching_ = false;
    Collider* callbackCollider_ = nullptr;  // the receiving side while Deliver runs
    int64_t steps_ = 0;
    size_t awakeBodies_ = 0;
};

}  // namespace engine
