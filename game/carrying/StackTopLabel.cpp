/*
 * Raises the label each frame by measuring the topmost live carried item in the parent's local
 * space.
 */
#include "game/carrying/StackTopLabel.h"

#include <algorithm>

#include "game/carrying/Collectable.h"
#include "game/carrying/StackCollect.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

void StackTopLabel::LateUpdate() {
    glm::vec3 offset = baseOffset;
    StackCollect* column = stack.get();
    engine::Transform* parent = transform().parent();
    if (column && parent) {
        // The top entries may be empty references, so the search goes down to the first live one.
        for (auto it = column->collectionTrs.rbegin(); it != column->collectionTrs.rend(); ++it) {
            if (Collectable* top = it->get()) {
                const glm::vec3 local = parent->InverseTransformPoint(top->transform().position());
                // An item at local height 3.0 gives 3.7; one at 2.0 leaves the base 3.4.
                offset.y = std::max(offset.y, local.y + clearance);
                break;
            }
        }
    }
    transform().SetLocalPosition(offset);
}
