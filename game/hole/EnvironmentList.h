#pragma once
// Which environment objects are on the hole platform, and which look unlocked.
//
// A refill (refillBelow, from the level's world) goes beyond that: a switch up at which fewer than
// refillBelow that the hole can take stand within its reach (a wide hole cannot get over what
// stands by the edges), the reserve added, puts every swallowed object back where it stood.
//
// On the first frame every object whose stored key allows it is shown: tier 0 and 1 unless the
// key is exactly 1, tier 2 (indices 0..449) while it is at most 1. With fewer than 20 shown, the
// reserve (tier-2 indices from 450 on) is added at once; otherwise on the first switch up at
// which fewer than 20 remain. The reserve comes at most once per scene load. Every tier the hole
// can swallow gets its unlocked look: tier 0 always, tier 1 from radius tier 1, tier 2 from 2.
// Every object learns how low it may fall before it is lost: the bottom of the lowest "Ground".
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class Environments;
class CollectableArrangement;

class EnvironmentList : public engine::Component {
public:
    static inline EnvironmentList* Instance = nullptr;
    static constexpr int kMainTier2 = 450;  // tier-2 entries before the reserve
    static constexpr int kRefillBelow = 20;

    std::vector<engine::Ref<Environments>> L1environments;  // tier 0, keys "L0env" + i
    std::vector<engine::Ref<Environments>> L2environments;  // tier 1, keys "L1env" + i
    std::vector<engine::Ref<Environments>> L3environments;  // tier 2, keys "L2env" + i
    const CollectableArrangement* _collectableArrangement = nullptr;
    bool newObjectActive = false;
    // Set from the level's world (0: never): a switch up at which fewer than this many objects the
    // hole can take stand within its reach (the reserve added), stands every swallowed object
    // again at its first spot.
    int refillBelow = 0;
    int refills = 0;  // refills in this scene load

    void AddCheck();
    void EnvironmentsUnlockCheck();
    // Objects of the three counted sets (tiers 0, 1 and tier-2 main) active now.
    int ActiveCount() const;
    // Objects standing now, the reserve included, that the hole can take and get over as it is.
    int TakeableCount() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void AddNewObjects();
    void Refill();
    void EnvironmentsUnlockCheckStartGame();
    void L1_EnvMaterialChange();
    void L2_EnvMaterialChange();
    void L3_EnvMaterialChange();
};

// The availability rule on a stored environment value.
bool EnvironmentAvailable(int tier, int storedValue);
