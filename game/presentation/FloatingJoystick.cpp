/*
 * Turns a mouse or finger drag into two axis values and draws the ring and knob to match. Update
 * does it all in order: convert the pointer to canvas units, begin a press, end a press, then
 * compute the axes from the drag since the press began.
 */
#include "game/presentation/FloatingJoystick.h"


#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace {
// Places `rect` at a canvas point (from the canvas's bottom left) inside a stretched parent.
void PlaceAt(engine::ui::RectTransform& rect, glm::vec2 canvasPoint) {
    // Anchoring both corners at the bottom left makes anchoredPosition count from there.
    rect.anchorMin = rect.anchorMax = {0.0f, 0.0f};
    rect.anchoredPosition = canvasPoint;
}
}  // namespace

void FloatingJoystick::Start() { Show(false); }

void FloatingJoystick::OnDisable() {
    held_ = false;
    axes_ = {0.0f, 0.0f};
    Show(false);
}

void FloatingJoystick::Show(bool visible) {
    if (engine::ui::RectTransform* r = ring.get()) r->gameObject().SetActive(visible);
    if (engine::ui::RectTransform* k = knob.get()) k->gameObject().SetActive(visible);
}

void FloatingJoystick::Update() {
    using engine::Input;
    const engine::ui::Canvas* canvas = gameObject().GetComponentInParent<engine::ui::Canvas>();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    const glm::vec2 pointer = Input::mousePosition() / (scale > 0.0f ? scale : 1.0f);

    if (Input::GetMouseButtonDown(0) && !engine::ui::UiSystem::IsPointerCapturedByUi()) {
        held_ = true;
        origin_ = pointer;
        Show(true);
    }
    // Tested after the press, so a tap that starts and ends within one frame is released at once.
    if (held_ && (!Input::GetMouseButton(0) || Input::GetMouseButtonUp(0))) {
        held_ = false;
        Show(false);
    }
    if (!held_) {
        axes_ = {0.0f, 0.0f};
        return;
    }
    glm::vec2 offset = pointer - origin_;
    const float length = glm::length(offset);
    if (length > radius) offset *= radius / length;
    // Uses the unclamped length. With radius 150 and dead zone 18, a drag of 18 reads 0, one of 30
    // reads 0.2 and one of 300 reads 1.
    axes_ = length <= deadZone ? glm::vec2(0.0f) : offset / radius;
    if (engine::ui::RectTransform* r = ring.get()) PlaceAt(*r, origin_);
    if (engine::ui::RectTransform* k = knob.get()) PlaceAt(*k, origin_ + offset);
}
