/*
 * Supplies the defaults shared by drawable components: a rectangular hit test with inclusive
 * edges, an alpha setter, and an Awake that adds a RectTransform only when the object has none.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace engine::ui {

RectTransform* Graphic::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

bool Graphic::HitsLocalPoint(glm::vec2 local, const glm::vec2& rectMin, const glm::vec2& rectMax) const {
    return local.x >= rectMin.x && local.y >= rectMin.y && local.x <= rectMax.x && local.y <= rectMax.y;
}

void Graphic::SetAlpha(float alpha) { color.a = alpha; }

void Graphic::Awake() {
    if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

}  // namespace engine::ui
