#pragma once
// The column of resource items the character carries.
//
// The stack root is this component's own object (placed on the character, so it moves with
// it): item i rests at height i x stackStepOffset above it. Picked items hop into the column;
// every frame, after all updates and routines (LateUpdate), each item trails the one below it
// (the lowest trails the root) horizontally with a springy lag and turns to the main camera.
// Building sites take items through DeliverToSite (SiteDelivery.h), which calls DropCollection
// once per kind; leaving for the hole platform throws the whole column off with
// DisperseCollected. A short scale wave runs down the column on every pickup.
//
// Timings: hops, seat moves, lifts and flights each advance t by 4 x frame delta per frame
// (about 0.25 s); a hop waits 0.1 s between rising and seating; re-seating starts 0.5 s after
// CollectedListReset; a delivered item is destroyed 4 s after it leaves the column.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

class Collectable;
class DeliveryReceiver;
struct CharacterUpgradeSettings;

namespace engine {
class Transform;
}

class StackCollect : public engine::Component {
public:
    // Carried items in pickup order: index 0 is the lowest, the last the top. Entries whose item
    // was destroyed are dropped by the next follow pass.
    std::vector<engine::Ref<Collectable>> collectionTrs;
    int32_t currentStackCount = 0;  // count after the last pickup, reversal or dispersal
    // Pickups are accepted. Cleared while a non-empty delivery starts; the platform switch sets it
    // again whenever play returns to the character platform.
    bool collectActive = true;

    float stackStepOffset = 0.45f;      // height of one item in the column
    float oscillationHalfLife = 10.0f;  // 1..100: larger trails faster
    bool scallingEffectActive = true;   // run the scale wave on each pickup
    float scaleRatio = 1.3f;            // 1..5: peak scale of the wave (an item grows by ratio - 1)
    float scaleFrequency = 3.0f;        // 1..10: the wave starts one item every 0.1 / frequency s
    float scaleDamping = 10.0f;         // 1..30: one item's pulse lasts pi / damping s
    glm::vec3 firstSize{0.0f};          // local scale of the latest picked item; pulses end on it

    // The character's upgrade tables: the trailing reads the move speed, characterSpeed at
    // Globals::characterSpeedLevel. Must be set (and outlive the scene) before the first frame.
    const CharacterUpgradeSettings* _characterUpgradeSettings = nullptr;
    // Sets the character animator's bool "carrying". Called on pickup (true) and when a delivery
    // empties the column (false); may be empty.
    std::function<void(bool)> carryingAnimation;

    // The last value given to "carrying" (false until the first pickup).
    bool carrying() const { return carrying_; }

    // Takes one item into the column: clears its collectActive, appends it, sets "carrying",
    // starts its hop and the scale wave. Does nothing while collectActive is false (the item stays
    // collectable where it is). The caller (the magnet) has already checked the capacity.
    void Collecting(Collectable& collectable);
    // Throws every carried item to the ground and empties the column; "carrying" is unchanged.
    void DisperseCollected();
    // Reverses the order of collectionTrs.
    void ReverseCollectedList();
    // Reverses collectionTrs, then 0.5 s later seats every item still carried at the height of
    // its index (items a delivery removed meanwhile are skipped, so the column closes its gaps).
    void CollectedListReset();
    // Delivers up to `collectAmount` items of kind `collectID`, lowest first, to `targetPosTR`:
    // one frame later they leave the column (destroyed 4 s later) and fly there one per frame,
    // each adding 1 to its source's stored counter as its flight starts. A non-empty delivery
    // vibrates and blocks pickups until the first delivery of the batch has finished; an amount
    // of 0 removes nothing and just sets collectActive again one frame later. The triple medium
    // pulse goes through VibratoManager::Instance when there is one. Each item that lands raises
    // `receiver`'s itemLanded, when a receiver is given and still there.
    void DropCollection(engine::Transform& targetPosTR, int collectID, int collectAmount,
                        DeliveryReceiver* receiver = nullptr);

    // The follow pass, after all updates and routines of the frame.
    void LateUpdate() override;

    // One follow step: moves `follower` horizontally toward `leader` by the springy step for
    // index `multiply` at move speed `speed`, then turns it to `cameraPosition` when given.
    // Public for the benchmark.
    void followObj(engine::Transform& leader, engine::Transform& follower, float multiply, float speed,
                   const glm::vec3* cameraPosition);

private:
    engine::Routine ComeToMe(engine::Ref<Collectable> collectable, int index);
    engine::Routine scaleCalling();
    engine::Routine throughlyScaling(engine::Ref<engine::Transform> item);
    engine::Routine ListPosReset();
    engine::Routine CollectablePosReset(engine::Ref<Collectable> collectable, int slot);
    engine::Routine DropSequantial(engine::Ref<engine::Transform> targetPosTR, int collectID, int collectAmount,
                                   engine::Ref<DeliveryReceiver> receiver);
    engine::Routine Drop(engine::Ref<engine::Transform> dropPosTR, engine::Ref<Collectable> collectable,
                         engine::Ref<DeliveryReceiver> receiver);
    // followObj on a leader position; returns the follower's new position.
    glm::vec3 Follow(const glm::vec3& lead, engine::Transform& follower, float multiply, float speed,
                     const glm::vec3* cameraPosition) const;
    void SetCarrying(bool value);
    float MoveSpeed() const;

    bool carrying_ = false;
};
