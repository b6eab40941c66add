/*
 * Holds the value within 0..1 and expresses it as x anchors on the two rectangles.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/ui/RectTransform.h"

namespace engine::ui {

void Slider::SetValue(float value) {
    // NaN has to be caught here, because std::clamp would return it unchanged.
    if (std::isnan(value)) throw std::invalid_argument("Slider::SetValue: NaN");
    const float clamped = std::clamp(value, 0.0f, 1.0f);
    const bool changed = clamped != value_;
    value_ = clamped;
    Apply();
    // Invoked last, so listeners find the rectangles already moved.
    if (changed) onValueChanged.Invoke(value_);
}

void Slider::Apply() {
    if (RectTransform* fill = fillRect.get()) {
        fill->anchorMin.x = 0.0f;
        fill->anchorMax.x = value_;
    }
    if (RectTransform* handle = handleRect.get()) handle->anchorMin.x = handle->anchorMax.x = value_;
}

}  // namespace engine::ui
