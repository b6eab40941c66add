#pragma once
// The resource item templates: wood (a brown log), plastic (a bright rounded block) and iron
// (a grey ingot with a darker bevel), each with a Collectable, a box collider and a rigid body
// for the throw-in. Items start not collectable: they become so when they have settled.
#include "platform/core/Prefab.h"

struct CarryingData;

// The template of kind `collectID` (0 wood, 1 plastic, 2 iron). `data` must outlive the
// template. Throws std::invalid_argument for any other kind.
engine::Prefab ItemPrefab(int collectID, const CarryingData& data);
