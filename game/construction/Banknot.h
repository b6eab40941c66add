#pragma once
// A banknote lying on a building's pile. The moment the character touches it, it pays its value
// (before it flies), leaves the pile, and flies to the character's money target (the point under
// the on-screen money counter), taking on the target's size; on arrival a light haptic tap and it
// is gone. Anything else that touches it is ignored.
//
// The banknote's object carries a trigger collider and a kinematic rigid body (a trigger has no
// contact response, so a falling body would sink through the ground); the pickup removes the body.
// Timings: the flight moves at most 10 / d x motionSpeed x delta per frame (d the distance left),
// so it speeds up near the target and ends within a few frames at the default speed.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace engine {
class GameObject;
}
class MoneyCollect;

class Banknot : public engine::Component {
public:
    int32_t banknotValue = 1;   // money paid on pickup; set by the producer
    float motionSpeed = 50.0f;  // speed factor of the flight
    engine::Ref<engine::GameObject> target;  // the character's money target, taken at pickup
    engine::Ref<MoneyCollect> mnyCollect;    // the pile it lies on; set by the producer

    // The pickup, when the character's collider enters.
    void OnTriggerEnter(engine::Collider& other) override;

    bool picked() const { return picked_; }

private:
    engine::Routine Flight();
    bool picked_ = false;
};
