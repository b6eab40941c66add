#pragma once
// One resource item lying on the character platform: a piece of wood, plastic or iron.
//
// Life of an item: thrown (a rigid body and a solid collider) -> settled (no rigid body, a
// trigger collider, floating one unit above `ground` over walkable ground, collectable, and
// bobbing gently there with an UpDownAnimation while it waits) ->
// carried by a StackCollect (not collectable) -> either delivered to a building site (flown
// there, hidden, destroyed four seconds after it left the stack) or dispersed (thrown again,
// then settled again).
//
// The item's object is expected to carry a Collider and, while it is thrown, a Rigidbody; the
// item templates of ItemModels.h build exactly that.
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

class UpDownAnimation;

namespace engine {
class Transform;
}

// Item kinds, in the order every per-kind field, key, label and routine of the game uses.
namespace CollectKind {
inline constexpr int32_t Wood = 0;
inline constexpr int32_t Plastic = 1;
inline constexpr int32_t Iron = 2;
inline constexpr int32_t Count = 3;
}  // namespace CollectKind

class Collectable : public engine::Component {
public:
    int32_t collectID = CollectKind::Wood;  // kind: 0 wood, 1 plastic, 2 iron
    // The item may be picked up now. Set by the settle routine, cleared by StackCollect when it
    // takes the item. Item templates start it false, so a thrown item is taken only once settled.
    bool collectActive = true;
    // Stored counter of the object this item came from ("L" + tier + "env" + number); set by
    // whoever creates the item, before its first frame. Empty: the item has no source (start
    // scatter, developer drop) and touches no stored key.
    std::string malzemeName;
    // The ground the item's source landed on; a settled item floats one unit above its height.
    // Unset: the item settles at the height where its throw ended.
    engine::Ref<engine::Transform> ground;
    // The bob of a settled item waiting on the ground: an UpDownAnimation (positionFactor,
    // positionSpeed) on `bobbingPart`, the child that holds the item's look, so the item itself
    // (its collider) stays where it settled. A factor of 0 or no part leaves it still. Moved
    // while it waits, the item bobs over its new spot.
    engine::Ref<engine::Transform> bobbingPart;
    float groundBobFactor = 0.0f;
    float groundBobSpeed = 0.0f;

    // Ends the ground bob at once and puts the look back on the item (the stack takes it now).
    void LeaveGround();
    // Put back from the save (LooseItems::Restore): on its first frame the item lies settled where
    // it was placed, without a throw-in, and leaves its source's stored counter as it is.
    bool placedSettled = false;
    // A stack has taken the item (set by StackCollect::Collecting, cleared when it is thrown off).
    bool inStack = false;

    // Throws the item off the carried stack: resets the stored counter to 0, gives the item a new
    // rigid body, throws it sideways and up with a spin, and settles it again (collectable about
    // 0.6 s and one frame later). Called by StackCollect::DisperseCollected for each carried item.
    void DisperseCollected();
    // Adds 1 to the stored counter under malzemeName. Kept for designers' tools; the delivery
    // flight of StackCollect does the same increment itself.
    void CollectSave();

    // On its first frame: the throw-in (resets the stored counter, throws the item up with a spin,
    // then settles it).
    void Start() override;
    // While it bobs: follows a move of the item with its bob.
    void Update() override;

private:
    void StartBob();
    engine::Ref<UpDownAnimation> bob_;
    glm::vec3 bobbingAt_{0.0f};  // where the item stood when its bob started
    // How far from where its throw ended a settling item looks for walkable ground.
    static constexpr float kReachSearch = 64.0f;
    // `thrown`: wait for the throw to end first; otherwise settle at once.
    engine::Routine Settle(bool thrown = true);
    // An item thrown past the platform's edge or onto a building comes to rest over the nearest
    // walkable ground (where the scene has a navigation mesh): one left floating out of the
    // character's reach could never be picked up, and its site never completed.
    void KeepWithinReach(glm::vec3& settled) const;
    void ResetStoredCount();
    void ThrowTorque();
};
