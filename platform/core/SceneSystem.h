#pragma once
// A scene system: an adapter's per-scene state (the physics world, the navigation mesh, the UI,
// the render lists), created on first use through Scene::System<T>() and destroyed after every
// object of the scene.
//
// Each system declares its phase, its place in the frame. Every hook below is called on the
// systems in phase order, whatever order they were created in (Engine.h shows where the hooks
// sit in the frame). Two systems of one phase run in the order they were created; nothing may
// depend on that. A system created while a hook is running joins from the next hook call on.
#include <cstdint>

namespace engine {

enum class SystemPhase : uint8_t {
    BeforePhysics,  // fixed step: after every FixedUpdate, right before the physics step
    Physics,        // fixed step: the physics step, then its trigger and contact callbacks
    AfterPhysics,   // fixed step: after the physics callbacks
    Ui,             // before Update: the pointer's press and click are handed out
    Navigation,     // end of frame: after teardown, the navigation mesh catches up
    Render,         // draw lists only; read by the render step
};

class SceneSystem {
public:
    explicit SceneSystem(SystemPhase phase) : phase_(phase) {}
    virtual ~SceneSystem() = default;
    SceneSystem(const SceneSystem&) = delete;
    SceneSystem& operator=(const SceneSystem&) = delete;

    SystemPhase phase() const { return phase_; }

    // Once per fixed step, after every FixedUpdate of that step.
    virtual void FixedStep(float /*dt*/) {}
    // Once per frame, after the fixed steps and before any Update. May do what Update may.
    virtual void BeforeUpdate() {}
    // At the end of each frame, after destroyed objects were torn down.
    virtual void EndOfFrame() {}

private:
    friend class Scene;
    SystemPhase phase_;
    bool joinedDuringHook_ = false;  // created inside a hook call: skipped by that call
};

}  // namespace engine
