#include "platform/core/Despawn.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace engine {
namespace {

void ReissueHierarchy(GameObject& object) {
    object.ReissueId();
    object.transform().ReissueId();
    for (const auto& component : object.components()) component->ReissueId();
    for (Transform* child : object.transform().children()) ReissueHierarchy(child->gameObject());
}

}  // namespace

void Despawn(GameObject& object) {
    if (object.destroyQueued()) return;
    object.SetActive(false);
    ReissueHierarchy(object);
}

}  // namespace engine
