#pragma once
// Despawning: ending an object's life without freeing it, so a pool can lend it again.
//
// Despawn(object) deactivates the object (OnDisable runs, routines stop, colliders leave the
// physics world as on any deactivation) and then gives the object, its transform, its components
// and all of its descendants new ids. Every Ref, event subscription and tween taken during the
// life that ended now reads as gone, exactly as after Destroy: an old routine or callback cannot
// move the object's next life. The object keeps its components, their fields and its place in the
// hierarchy; activating it again starts the next life (OnEnable runs, Start does not run again,
// since a component starts once: per-life setup belongs in OnEnable or in the spawner's call).
// A copy given back before its first frame keeps its place in the start queue and starts once
// in whichever life is active at the next start step.
//
// What a template wires between its own parts (a popup's Ref to its label child, an item's
// shadow asking its own Collectable) is the object's structure, not a reference of the life that
// ended: once the ids are re-issued, every component of the hierarchy gets OnDespawn(remap) and
// moves the Refs it holds across with remap.Move(ref). Move rewrites a Ref whose target is part
// of the despawned hierarchy to that part's new id and leaves any other Ref alone, so a Ref to
// something outside keeps working and a Ref held from outside still reads as gone. Routines,
// tweens and subscriptions are never moved.
//
// An object already queued for destruction is left alone (it is going anyway), and so is a part of
// the hierarchy destroyed just before the despawn: it keeps its id and is torn down at the end of
// the frame as it would have been.
#include "platform/core/Object.h"

namespace engine {

class GameObject;

void Despawn(GameObject& object);

// The old -> new ids of one despawned hierarchy, handed to Component::OnDespawn.
class IdRemap {
public:
    // The new id of a part of the despawned hierarchy for its id of the life that ended; any
    // other id (outside the hierarchy, null, or already stale before the despawn) unchanged.
    ObjectId operator()(ObjectId old) const;

    // Points `ref` at the same part in its next life, when it pointed into the hierarchy.
    template <class T>
    void Move(Ref<T>& ref) const {
        const ObjectId moved = (*this)(ref.id());
        if (moved == ref.id()) return;
        ref = Ref<T>(static_cast<T*>(Object::Lookup(moved)));
    }

private:
    friend void Despawn(GameObject& object);
    explicit IdRemap(GameObject& root) : root_(root) {}
    // Nothing is recorded: a despawn re-issues each id of the hierarchy once, so a part's id of
    // the life that ended is its id now with the generation before, and the hierarchy itself is
    // the table (a template holds a handful of parts; a component moves one or two Refs).
    GameObject& root_;
};

}  // namespace engine
