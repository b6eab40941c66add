/*
 * Works out the scale between screen pixels and canvas units, and ties a canvas to its scene's
 * UiSystem while enabled. Size and scale are recomputed from Screen on each call, so nothing goes
 * stale after a resize.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiSystem.h"

namespace engine::ui {

float Canvas::ScaleFactorFor(glm::vec2 screen) const {
    // Negated comparisons make NaN throw as well.
    if (!(referenceResolution.x > 0.0f && referenceResolution.y > 0.0f))
        throw std::invalid_argument("Canvas: the reference resolution must be positive");
    if (!(screen.x > 0.0f && screen.y > 0.0f)) throw std::invalid_argument("Canvas: the screen size must be positive");
    const float byWidth = screen.x / referenceResolution.x;
    const float byHeight = screen.y / referenceResolution.y;
    switch (scaleMode) {
        case CanvasScaleMode::Expand: return std::min(byWidth, byHeight);
        case CanvasScaleMode::Shrink: return std::max(byWidth, byHeight);
        case CanvasScaleMode::MatchWidthOrHeight: {
            const float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
            // Blending in log2 lets opposite ratios cancel: 2 and 0.5 at t = 0.5 give exp2(0) = 1,
            // where a plain average gives 1.25.
            return std::exp2(std::lerp(std::log2(byWidth), std::log2(byHeight), t));
        }
    }
    return byWidth;
}

float Canvas::scaleFactor() const { return ScaleFactorFor(glm::vec2(Screen::size())); }

glm::vec2 Canvas::canvasSize() const { return glm::vec2(Screen::size()) / scaleFactor(); }

void Canvas::Awake() {
    if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() { scene().System<UiSystem>().Register(*this); }

void Canvas::OnDisable() {
    // The system may be absent here; then there is nothing to leave.
    if (UiSystem* ui = scene().FindSystem<UiSystem>()) ui->Unregister(*this);
}

}  // namespace engine::ui
