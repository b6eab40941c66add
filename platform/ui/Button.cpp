/*
 * Decides when a button responds and how it looks: IsPressable gates both the click and the choice
 * of colours, so a button that ignores clicks is drawn greyed, even while pressed_ is set.
 */
#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"

namespace engine::ui {

bool Button::IsPressable() const { return interactable && enabled() && gameObject().activeInHierarchy(); }

glm::vec4 Button::ApplyLook(glm::vec4 c) const {
    if (!IsPressable()) {
        const float grey = c.r * 0.299f + c.g * 0.587f + c.b * 0.114f;
        const glm::vec3 rgb = glm::mix(glm::vec3(c), glm::vec3(grey), disabledGrey);
        return {rgb, c.a * disabledAlpha};
    }
    if (pressed_) return c * pressedTint;
    return c;
}

void Button::Click() {
    if (IsPressable()) onClick.Invoke();
}

}  // namespace engine::ui
