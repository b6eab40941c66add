/*
 * Connects a component to its object's scene, which holds the routine scheduler, runs the enable
 * callbacks and is told when the component is destroyed.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace engine {

// A pass over components walks dense memory: keep them this small.
static_assert(sizeof(void*) != 8 || sizeof(Component) <= 56, "a component grew past 56 bytes");

Component::~Component() {
    // A component that was never attached to an object has no scene to leave.
    if (!gameObject_) return;
    Scene& s = gameObject_->scene();
    if (routines_) s.routines().StopAll(*this);
    s.Unregister(*this);
}

Transform& Component::transform() const { return gameObject_->transform(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

bool Component::isActiveAndEnabled() const {
    // The awoken_ test keeps this false before Awake, even on an active object.
    return enabled_ && awoken_ && gameObject_->activeInHierarchy() && !gameObject_->tornDown_;
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    // Set before the callbacks run, so a hook that reads enabled() sees the new value.
    enabled_ = value;
    gameObject_->scene().EnableCallbacks(*this, value);
}

RoutineId Component::StartRoutine(Routine routine) { return scene().routines().Start(*this, std::move(routine)); }
void Component::StopRoutine(RoutineId id) { scene().routines().Stop(id); }
void Component::StopAllRoutines() { scene().routines().StopAll(*this); }

}  // namespace engine
