#pragma once
// Moves its object onto the walkable ground (the nearest navigation mesh point within 3 m) on its
// first frame: a walk to a spot off the mesh would never end (the transfer pad's middle).
#include "platform/core/Component.h"

class WalkableSpot : public engine::Component {
public:
    void Start() override;
};
