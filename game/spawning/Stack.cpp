/*
 * Moves a chain of pooled objects after a leader and animates what joins or leaves it. A physics
 * step drops dead references, then walks the list from the front, so a follower reacts to where
 * its leader stands after this step's move. Key presses change the list and start routines, which
 * outlive the call and therefore look their objects up again after a wait. An object on its way
 * back has already left the list, so the follow no longer pulls on it.
 */
#include "game/spawning/Stack.h"

#include <cmath>
#include <numbers>

#include <glm/gtc/quaternion.hpp>

#include "game/presentation/EditorRange.h"
#include "game/spawning/Iid.h"
#include "game/spawning/ObjectPool.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/core/TimedChange.h"
#include "platform/core/Transform.h"

namespace {

glm::vec3 MoveTowards(const glm::vec3& from, const glm::vec3& to, float maxStep) {
    const glm::vec3 gap = to - from;
    const float length = glm::length(gap);
    // Returning `to` itself ends the motion exactly on the target, without overshoot; the zero
    // test keeps the division below valid for a negative step too.
    if (length <= maxStep || length == 0.0f) return to;
    return from + gap / length * maxStep;
}

// Degrees between two rotations.
float AngleBetween(const glm::quat& a, const glm::quat& b) {
    // A quaternion and its negative describe the same rotation, so the sign of the dot product is
    // dropped.
    const float dot = std::abs(glm::dot(a, b));
    // Rotations closer than about 0.16 degrees count as equal.
    if (dot > 0.999999f) return 0.0f;
    return glm::degrees(2.0f * std::acos(std::min(dot, 1.0f)));
}

// Turns `from` toward `to` by at most `maxDegrees`.
glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    const float angle = AngleBetween(from, to);
    if (angle == 0.0f || maxDegrees >= angle) return to;
    // The fraction limits the turn: 90 degrees apart with a limit of 30 gives a third of the way.
    return glm::slerp(from, to, maxDegrees / angle);
}

glm::vec3 AxisOf(Stack::StackAxis axis) {
    switch (axis) {
        case Stack::StackAxis::X: return {1, 0, 0};
        case Stack::StackAxis::rX: return {-1, 0, 0};
        case Stack::StackAxis::Y: return {0, 1, 0};
        case Stack::StackAxis::rY: return {0, -1, 0};
        case Stack::StackAxis::Z: return {0, 0, 1};
        case Stack::StackAxis::rZ: return {0, 0, -1};
    }
    return {1, 0, 0};
}

}  // namespace

void Stack::Awake() {
    RequireInRange(*this, "Stack", "oscillationHalfLife", oscillationHalfLife, 1.0f, 30.0f);
    RequireInRange(*this, "Stack", "scaleRatio", scaleRatio, 1.0f, 5.0f);
    RequireInRange(*this, "Stack", "scaleFrequency", scaleFrequency, 1.0f, 10.0f);
    RequireInRange(*this, "Stack", "scaleDamping", scaleDamping, 1.0f, 30.0f);
    // Derived once, so a later change of StackAx alone does not move the stack to another axis.
    stackDirection = AxisOf(StackAx);
}

void Stack::Start() {
    for (int32_t i = 0; i < firstStackAmount; ++i)
        if (engine::GameObject* o = ObjectPool::Instance ? ObjectPool::Instance->GetPoolObject(0) : nullptr)
            stackObjects.emplace_back(*o);
}

void Stack::Update() {
    if (engine::Input::GetKeyDown(engine::Key::Space)) addObject();
    if (engine::Input::GetKeyDown(engine::Key::D)) dropObject();
}

void Stack::FixedUpdate() {
    // Must come before the loop, which dereferences the entries. When one is removed, the object
    // behind it follows the one in front.
    std::erase_if(stackObjects, [](const engine::Ref<engine::GameObject>& o) { return !o; });
    if (stackObjects.empty()) return;
    const float dt = engine::Time::deltaTime();
    followObj(transform(), stackObjects[0]->transform(), dt);
    for (size_t i = 0; i + 1 < stackObjects.size(); ++i)
        followObj(stackObjects[i]->transform(), stackObjects[i + 1]->transform(), dt);
}

// Moves toward the slot at a speed that grows with the distance between the two objects, then
// pulls the stacking coordinate in further, then turns. With oscillationHalfLife 10, a distance of
// 0.4 gives 4 units per second and a distance of 1 gives 20, because the rate doubles beyond 0.5.
void Stack::followObj(engine::Transform& leader, engine::Transform& follower, float dt) const {
    const glm::vec3 slot = leader.position() + stackDirection * stackDistance;
    const float d = glm::distance(leader.position(), follower.position());
    const float rate = d > 0.5f ? 2.0f * d : d;
    glm::vec3 at = MoveTowards(follower.position(), slot, rate * oscillationHalfLife * dt);
    // Only the coordinate along the stacking axis is pulled onto the slot.
    const glm::vec3 weight = glm::abs(stackDirection);
    // With the Y axis the weight is (0, 1, 0), so the goal takes y from the slot and keeps x and z
    // from the first move.
    const glm::vec3 goal = slot * weight + at * (glm::vec3(1.0f) - weight);
    at = MoveTowards(at, goal, oscillationHalfLife * dt);
    follower.SetPosition(at);

    float angle = AngleBetween(follower.rotation(), leader.rotation());
    if (angle > 10.0f) angle *= 2.0f;  // far out of line catches up faster than linearly
    // The angle sets the speed: 20 degrees counts as 40, so a turnSpeed of 2 would turn at 80
    // degrees per second.
    follower.SetRotation(RotateTowards(follower.rotation(), leader.rotation(), std::abs(angle) * turnSpeed * dt));
}

void Stack::addObject() {
    engine::GameObject* o = ObjectPool::Instance ? ObjectPool::Instance->GetPoolObject(Pool_ID) : nullptr;
    if (!o) return;
    if (engine::Transform* point = stackPoint.get()) o->transform().SetPosition(point->position());
    stackObjects.emplace_back(*o);
    StartRoutine(scaleCalling());
}

// Dead references go first so that the last entry is a live object. It leaves the list before its
// flight starts, or FixedUpdate would pull it back.
void Stack::dropObject() {
    std::erase_if(stackObjects, [](const engine::Ref<engine::GameObject>& o) { return !o; });
    if (stackObjects.empty()) return;
    engine::Ref<engine::GameObject> top = stackObjects.back();
    stackObjects.pop_back();
    StartRoutine(_dropObject(stackPoint, top));
    StartRoutine(scaleCalling());
}

void Stack::throughlyScale() { StartRoutine(scaleCalling()); }

// The count is fixed at the start and the index runs down from the old top: with three objects it
// visits 2, 1, 0. The list may shrink during the waits, hence the bounds check; objects added
// meanwhile get no pulse from this wave.
engine::Routine Stack::scaleCalling() {
    const size_t n = stackObjects.size();
    for (size_t i = 0; i < n; ++i) {
        const size_t index = n - 1 - i;
        if (index < stackObjects.size())
            if (engine::GameObject* o = stackObjects[index].get()) StartRoutine(throughlyScaling(o->transform()));
        co_await engine::Seconds(0.1f / scaleFrequency);
    }
}

engine::Routine Stack::throughlyScaling(engine::Ref<engine::Transform> item) {
    // The step that completes the half wave shows the rest scale, not the wave past its end.
    co_await engine::TimedCount(
        engine::ChangePace::PerSecond(scaleDamping), 0.0f, std::numbers::pi_v<float>,
        [&](float phase) {
            // The factor 1 - |cos| is 0 at phase 0, 1 at pi/2 and 0 again at pi, so a scaleRatio
            // of 1.3 swells the item from 1 to 1.3 and back.
            const float s = phase >= std::numbers::pi_v<float>
                                ? 1.0f
                                : 1.0f + (scaleRatio - 1.0f) * (1.0f - std::abs(std::cos(phase)));
            item->SetLocalScale(glm::vec3(s));
        },
        [&] { return static_cast<bool>(item); });
}

engine::Routine Stack::_dropObject(engine::Ref<engine::Transform> target, engine::Ref<engine::GameObject> object) {
    for (;;) {
        engine::GameObject* o = object.get();
        if (!o) co_return;
        // Read again on each pass, so a moving target is followed; without one the object flies to
        // this component.
        const glm::vec3 to = target ? target->position() : transform().position();
        if (glm::distance(o->transform().position(), to) < 0.1f) {
            const Iid* tagged = o->GetComponent<Iid>();
            // The object's own tag decides the queue, because the first objects come from type 0
            // even when Pool_ID differs.
            if (ObjectPool::Instance) ObjectPool::Instance->killPoolObject(tagged ? tagged->id() : Pool_ID, *o);
            co_return;
        }
        o->transform().SetPosition(MoveTowards(o->transform().position(), to, 50.0f * engine::Time::deltaTime()));
        co_await engine::NextFrame();
    }
}
