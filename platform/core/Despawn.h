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
//
// An object already queued for destruction is left alone (it is going anyway).
namespace engine {

class GameObject;

void Despawn(GameObject& object);

}  // namespace engine
