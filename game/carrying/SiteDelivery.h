#pragma once
// The site side of a delivery: one call that takes from the carried stack what a building site
// still needs, making the stack's calls in the order the game fixes.
//
// Timings: the items leave the column one frame after the call, one kind's items fly off one per
// frame, and each lands on its counter about 0.6 s after it left (a 0.25 s lift, 0.1 s still, a
// 0.25 s flight); the rest of the column is re-seated 0.5 s after the call.
#include <array>
#include <cstdint>
#include <functional>

#include "game/carrying/Collectable.h"

class DeliveryReceiver;
class StackCollect;

namespace engine {
class Transform;
}

// One value per item kind, indexed by collectID: wood, plastic, iron.
using KindCounts = std::array<int32_t, CollectKind::Count>;
// The counter each kind's items fly to, indexed by collectID.
using KindTargets = std::array<std::reference_wrapper<engine::Transform>, CollectKind::Count>;

// One delivery from `stack` to a site: counts the carried items per kind (one walk over
// collectionTrs; kinds other than wood, plastic and iron are not counted), calls
// ReverseCollectedList, then CollectedListReset, then DropCollection for wood, plastic and iron
// in that order with take = the smaller of carried and still needed (also when that is 0). Returns
// the three takes: what the site's remaining counts go down by. A need below 0 takes nothing.
// Items flown to `counters` raise `receiver`'s itemLanded as they land, when a receiver is given.
KindCounts DeliverToSite(StackCollect& stack, const KindTargets& counters, const KindCounts& stillNeeded,
                         DeliveryReceiver* receiver = nullptr);
