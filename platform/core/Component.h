#pragma once
// A component: a piece of behaviour attached to a game object.
//
// Lifecycle, in the order the frame loop calls it (see Engine.h for the whole frame):
//
//   Awake       Once, when the component first exists on an active object: at AddComponent on
//               an active object, at the end of Instantiate / scene build for the objects the
//               template built active, or when an object built inactive is first activated.
//               Objects are awoken parent first, components in the order they were added.
//               Runs even if the component itself is disabled. Never repeats.
//   OnEnable    Right after Awake, and again each time the component becomes active and enabled
//               (its object activated, or SetEnabled(true)). Parent first.
//   Start       Once, in step 2 of the first frame in which the component is active and enabled,
//               before its first Update. Components created during a frame's Start step start
//               in that same step; those created later in the frame start in the next frame.
//   FixedUpdate Every fixed step (0.02 s of scaled time), right before the physics step: what it
//               changes is what that step collides with.
//   OnTrigger* / OnCollision*
//               After the physics step of a fixed step, for the pairs that step found. See
//               platform/physics for which pairs are reported.
//   Update      Every frame, after the fixed steps.
//   LateUpdate  Every frame, after routines and tweens.
//   OnDisable   When the component stops being active and enabled (object deactivated,
//               SetEnabled(false), or before OnDestroy). Parent first.
//   OnDestroy   Once, at the end of the frame that destroyed it (or the scene unload), children
//               first. Only called on components that were awoken.
//   OnDespawn   When a pool takes its object back (platform/core/Despawn.h), after OnDisable and
//               after the hierarchy's ids were re-issued: move the Refs the template wired
//               between its own parts into the next life with remap.Move(ref). Parent first.
//
// What callbacks may do: everything. Destroy is always deferred to the end of the frame; a
// component or object created during a pass is not called by that pass (it gets its Start in
// the next Start step); SetActive and SetParent take effect at once. Only active, enabled and
// started components receive FixedUpdate / Update / LateUpdate.
//
// Routines (StartRoutine) belong to the component: they stop, with their frames destroyed,
// when its object becomes inactive or is destroyed, or on StopAllRoutines. Disabling only the
// component does not stop them. Reactivating does not restart them.
#include <cstdint>
#include <string_view>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/SmallObjectPool.h"

namespace engine {

class GameObject;
class IdRemap;
class Transform;
class Scene;
class Collider;
struct Collision;

class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    // Inline, defined in GameObject.h (it reads the object): every OnEnable reaches its scene.
    inline Scene& scene() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Active in the hierarchy, enabled and awoken: it would receive OnEnable-guarded calls.
    bool isActiveAndEnabled() const;

    // Starts a routine; its first step runs inside this call, up to its first wait.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // --- lifecycle hooks ------------------------------------------------------------------
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnDespawn(const IdRemap&) {}

    // --- physics events (delivered after the physics step; Destroy inside is deferred,
    //     disabling colliders or switching bodies kinematic is allowed) -------------------------
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}

    // Components live in the runtime's small-object pool, so that a pass over them walks dense
    // memory. Sized delete: the pool needs the size back.
    static void* operator new(size_t bytes) { return SmallObjectPool::Allocate(bytes); }
    static void operator delete(void* block, size_t bytes) { SmallObjectPool::Free(block, bytes); }

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Scene;
    friend class RoutineScheduler;
    friend class DespawnWalk;  // platform/core/Despawn.cpp: what the scene has pending for a part

    // Called by the scene whenever something that decides `runnable_` changed.
    inline void RefreshRunnable();  // defined in GameObject.h

    GameObject* gameObject_ = nullptr;
    // One bit each, so that the start queue's slot fits beside them in 56 bytes.
    bool enabled_ : 1 = true;
    bool awoken_ : 1 = false;
    bool started_ : 1 = false;
    bool enabledCalled_ : 1 = false;  // OnEnable ran and OnDisable has not yet
    bool destroyQueued_ : 1 = false;
    bool runnable_ : 1 = false;       // started, enabled and active: receives per-frame calls
    bool inStartQueue_ : 1 = false;
    // Which per-frame passes the concrete class overrides (decided in AddComponent).
    bool hasUpdate_ : 1 = false, hasLateUpdate_ : 1 = false, hasFixedUpdate_ : 1 = false;
    int32_t startQueueSlot_ = -1;  // its entry in the scene's start queue while inStartQueue_
    int32_t updateSlot_ = -1, lateUpdateSlot_ = -1, fixedUpdateSlot_ = -1;
    RoutineRecord* routines_ = nullptr;  // the newest of its live routines (RoutineScheduler's list)
};

}  // namespace engine
