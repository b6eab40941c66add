#pragma once
// Developer key K: throws a handful of items (wood, plastic, iron in turn) near this object.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

struct CarryingData;
namespace engine {
class Transform;
}

class DeveloperItemDrop : public engine::Component {
public:
    const CarryingData* data = nullptr;  // must be set and outlive the scene
    engine::Ref<engine::Transform> ground;  // unset: the object tagged "Ground", if any
    int count = 6;
    float radius = 2.0f;
    float dropHeight = 1.5f;  // above this object

    // Every frame: on K, the drop.
    void Update() override;
};
