#pragma once
// A self-contained follow stack of pooled objects, separate from the character's carried stack.
//
// Object 0 trails this component's own transform, object i + 1 trails object i, each held
// `stackDistance` along the stacking axis from its leader with a springy lag (every physics step)
// and turning after it with a damped rate. Adding or removing an object runs a scale wave down
// the list, top first. Objects come from ObjectPool::Instance and go back to the pool of their
// own Iid type after flying back to `stackPoint`. Driven only by keys: Space adds an object, D
// removes the top one. On its first frame it takes `firstStackAmount` objects of pool type 0
// (whatever Pool_ID says); those appear where the pool left them and the follow pulls them in.
//
// Timings: the wave starts one object every 0.1 / scaleFrequency s and one pulse lasts
// pi / scaleDamping s; a removed object flies back at 50 units per second.
#include <cstdint>
#include <vector>
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class Stack : public engine::Component {
public:
    enum class StackAxis : int32_t { X = 0, rX = 1, Y = 2, rY = 3, Z = 4, rZ = 5 };

    int32_t Pool_ID = 0;
    engine::Ref<engine::Transform> stackPoint;
    int32_t firstStackAmount = 0;
    float stackDistance = 0.0f;
    float oscillationHalfLife = 10.0f;  // 1..30
    float turnSpeed = 100.0f;
    float scaleRatio = 1.3f;      // 1..5
    float scaleFrequency = 3.0f;  // 1..10
    float scaleDamping = 10.0f;   // 1..30
    std::vector<engine::Ref<engine::GameObject>> stackObjects;
    glm::vec3 stackDirection{0.0f};
    StackAxis StackAx = StackAxis::X;

    void addObject();
    void dropObject();
    void throughlyScale();

    // One follow step of `follower` after `leader` over `dt` seconds (public for tests).
    void followObj(engine::Transform& leader, engine::Transform& follower, float dt) const;

    // At creation: the axis; checks the tuning ranges.
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    engine::Routine scaleCalling();
    engine::Routine throughlyScaling(engine::Ref<engine::Transform> item);
    engine::Routine _dropObject(engine::Ref<engine::Transform> target, engine::Ref<engine::GameObject> object);
};
