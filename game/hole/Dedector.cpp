/*
 * Turns trigger contacts into a pull or a shake on the touched Environments, chosen by comparing
 * the hole's tier with its collectLevel. collectActive is the shared gate: it is cleared here, and
 * the pull or shake sets it again when it ends. triggerActive marks an object as held, and
 * clearing it on exit lets the delayed freeze go ahead.
 */
#include "game/hole/Dedector.h"

#include "game/hole/Environments.h"
#include "game/state/Globals.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace {

Environments* EnvironmentOf(engine::Collider& other) { return other.gameObject().GetComponent<Environments>(); }

}  // namespace

void Dedector::OnTriggerEnter(engine::Collider& other) {
    Environments* e = EnvironmentOf(other);
    if (!e || !e->collectActive || Globals::holeRadiusLevel < e->collectLevel) return;
    e->collectActive = false;
    e->triggerActive = true;
    // Must come before the pull, which works through forces, and a kinematic body does not answer
    // to them.
    e->Release();
    e->ForceObject(transform());
}

void Dedector::OnTriggerStay(engine::Collider& other) {
    Environments* e = EnvironmentOf(other);
    if (!e || !e->collectActive || Globals::holeRadiusLevel >= e->collectLevel) return;
    e->collectActive = false;
    e->triggerActive = true;
    e->ForceLockedObject(transform());
}

void Dedector::OnTriggerExit(engine::Collider& other) {
    Environments* e = EnvironmentOf(other);
    if (!e) return;
    // An object whose centre is already below zero is going down the opening, so it stays marked
    // and no freeze is started.
    const bool above = e->CentreHeight() >= 0.0f;
    if (Globals::holeRadiusLevel >= e->collectLevel && above) {
        e->triggerActive = false;
        StartRoutine(EnvironmentRB_Set(e));
    }
    if (!e->collectActive && Globals::holeRadiusLevel < e->collectLevel && above) e->triggerActive = false;
}

engine::Routine Dedector::EnvironmentRB_Set(engine::Ref<Environments> collectable) {
    float counter = 0.0f;
    while (counter < 1.0f) {
        counter += engine::Time::deltaTime();
        // Looked up again after each wait, since the object may be destroyed in between.
        Environments* e = collectable.get();
        if (!e || e->triggerActive) break;
        co_await engine::NextFrame();
    }
    Environments* e = collectable.get();
    if (!e || counter < 1.0f || e->CentreHeight() < 0.0f) co_return;
    co_await engine::Seconds(0.5f);
    // Only what still stands on the ground is frozen: one that went down the opening in the
    // meantime falls on (frozen in the pit it would hang there, under the hole, for ever).
    if (Environments* later = collectable.get(); later && later->CentreHeight() >= 0.0f)
        if (engine::Rigidbody* body = later->rb.get()) body->SetKinematic(true);
}
