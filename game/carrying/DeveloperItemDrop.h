#pragma once
// Developer key K: throws a handful of items (wood, plastic, iron in turn) onto a ring around
// this object, beyond the magnet's first reach, so walking over them picks them up (an item
// counts for the magnet only when it enters it, not when it lands inside).
#include "platform/core/Component.h"
#include "platform/core/Object.h"

struct CarryingData;
namespace engine {
class Transform;
}

class DeveloperItemDrop : public engine::Component {
public:
    const CarryingData* data = nullptr;  // must be set and outlive the scene
    engine::Ref<engine::Transform> ground;  // the items settle on it; unset: where they land
    int count = 6;
    float innerRadius = 4.0f;  // the ring the items are thrown onto
    float outerRadius = 6.0f;
    float dropHeight = 1.5f;   // above this object

    // Every frame: on K, the drop.
    void Update() override;
};
