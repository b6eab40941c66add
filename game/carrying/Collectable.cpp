/*
 * Runs a resource item's time on the ground, from being thrown or placed to settling, bobbing and
 * being thrown off a stack again. Start and DisperseCollected both register the item with
 * LooseItems and hand over to Settle, which swaps the rigid body for a trigger, moves the item
 * over walkable ground, and only then makes it collectable and starts the bob. The bob moves only
 * the child that holds the look, so Update can take a changed item position as a move from
 * elsewhere.
 */
#include "game/carrying/Collectable.h"

#include "platform/navigation/NavigationWorld.h"

#include "game/presentation/UpDownAnimation.h"
#include "game/carrying/LooseItems.h"
#include "game/state/StoredSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

void Collectable::Start() {
    if (LooseItems::Instance) LooseItems::Instance->Track(*this);
    if (placedSettled) {
        StartRoutine(Settle(false));
        return;
    }
    ResetStoredCount();
    if (auto* body = gameObject().GetComponent<engine::Rigidbody>()) {
        const float u1 = engine::Random::Range(-0.3f, 0.3f);
        const float u2 = engine::Random::Range(-0.3f, 0.3f);
        body->AddForce({u1 * 200.0f, 300.0f, u2 * 200.0f});
    }
    ThrowTorque();
    StartRoutine(Settle());
}

void Collectable::StartBob() {
    engine::Transform* part = bobbingPart.get();
    // The bob_ check keeps a second call from adding another animation to the same part.
    if (groundBobFactor <= 0.0f || !part || bob_) return;
    auto& bob = part->gameObject().AddComponent<UpDownAnimation>();
    bob.positionFactor = groundBobFactor;
    bob.positionSpeed = groundBobSpeed;
    bob_ = &bob;
    bobbingAt_ = transform().position();
}

void Collectable::LeaveGround() {
    UpDownAnimation* bob = bob_.get();
    if (!bob) return;
    // Stopped now, not at the end of the frame: nothing may move the look once the stack has it.
    bob->StopAllRoutines();
    scene().Destroy(*bob);
    bob_ = nullptr;
    // The animation may have stopped at any height, so the look goes back to the item's origin.
    if (engine::Transform* part = bobbingPart.get()) part->SetLocalPosition(glm::vec3(0.0f));
}

void Collectable::Update() {
    if (!bob_ || transform().position() == bobbingAt_) return;
    LeaveGround();
    StartBob();
}

void Collectable::DisperseCollected() {
    LeaveGround();
    // LooseItems::LateUpdate frees the entry of an item still marked inStack, so the mark must be
    // gone before that pass.
    inStack = false;
    if (LooseItems::Instance) LooseItems::Instance->Track(*this);
    ResetStoredCount();
    // A carried item has no body any more; one still being thrown keeps its own.
    engine::Rigidbody* existing = gameObject().GetComponent<engine::Rigidbody>();
    auto& body = existing ? *existing : gameObject().AddComponent<engine::Rigidbody>();
    const float r1 = engine::Random::Range(1.0f, 2.0f);
    const float s1 = engine::Random::Range(0, 2) == 0 ? -1.0f : 1.0f;
    const float r2 = engine::Random::Range(1.0f, 2.0f);
    const float s2 = engine::Random::Range(0, 2) == 0 ? -1.0f : 1.0f;
    // Each sideways axis gets a push of 200 to 400 either way: r1 = 1.5 with s1 = -1 gives -300.
    // The throw-in pushes at most 60 sideways.
    body.AddForce({r1 * s1 * 200.0f, 200.0f, r2 * s2 * 200.0f});
    ThrowTorque();
    StartRoutine(Settle());
}

void Collectable::CollectSave() {
    if (malzemeName.empty()) return;
    StoredSettings::AddInt(malzemeName, 1);
}

void Collectable::ResetStoredCount() {
    if (!malzemeName.empty()) StoredSettings::SetInt(malzemeName, 0);
}

void Collectable::ThrowTorque() {
    auto* body = gameObject().GetComponent<engine::Rigidbody>();
    // The draws come before the body check, so three random values are used up with or without a
    // body.
    const float t1 = engine::Random::Range(-2.0f, 2.0f);
    const float t2 = engine::Random::Range(-2.0f, 2.0f);
    const float t3 = engine::Random::Range(-2.0f, 2.0f);
    if (body) body->AddTorque({t1 * 1000.0f, t2 * 1000.0f, t3 * 1000.0f});
}

void Collectable::KeepWithinReach(glm::vec3& settled) const {
    auto* navigation = scene().FindSystem<engine::NavigationWorld>();
    if (!navigation || !navigation->hasMesh()) return;
    const engine::Transform* g = ground.get();
    // The search starts at ground height, one unit below the floating item; without a ground, that
    // unit is subtracted from the item's own height.
    const glm::vec3 foot(settled.x, g ? g->position().y : settled.y - 1.0f, settled.z);
    // Widening searches: a wide one alone may stop at the first polygons it meets rather than
    // the nearest.
    engine::NavMeshHit hit;
    // Tries 1, 4, 16 and 64 units in turn; if none finds walkable ground, the position stays as it
    // was.
    for (float reach = 1.0f; reach <= kReachSearch; reach *= 4.0f)
        if (navigation->SamplePosition(foot, reach, &hit)) {
            // Only x and z change, so the hover height Settle chose is kept.
            settled.x = hit.position.x;
            settled.z = hit.position.z;
            return;
        }
}

engine::Routine Collectable::Settle(bool thrown) {
    if (thrown) {
        co_await engine::Seconds(0.3f);
        // A push down halfway through the 0.6 s wait brings the item back to the ground sooner.
        if (auto* body = gameObject().GetComponent<engine::Rigidbody>()) body->AddForce({0.0f, -500.0f, 0.0f});
        co_await engine::Seconds(0.3f);
    }

    // From here on the item floats: no body, a trigger the magnet can sense.
    if (auto* body = gameObject().GetComponent<engine::Rigidbody>()) scene().Destroy(*body);
    if (auto* collider = gameObject().GetComponent<engine::Collider>()) collider->SetTrigger(true);
    engine::Transform& t = transform();
    glm::vec3 p = t.position();
    if (engine::Transform* g = ground.get()) p.y = g->position().y + 1.0f;
    KeepWithinReach(p);
    t.SetPosition(p);
    t.SetEulerAngles({0.0f, 180.0f, 0.0f});

    co_await engine::NextFrame();
    collectActive = true;
    // It waits on the ground: a gentle bob over the spot where it settled.
    StartBob();
}
