#pragma once
// Something a canvas draws: the common part of Image and Text.
//
// Draw order is hierarchy order: a parent before its children, earlier siblings before later
// ones, so later siblings are on top. A graphic draws while its object is active in the
// hierarchy, the component is enabled and it sits under a Canvas.
//
// `raycastTarget`: the graphic takes the pointer (hit-testing, UiSystem.h) where it is drawn.
// The topmost raycast target under the pointer takes the hit and hides everything below it.
#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace engine::ui {

class RectTransform;

class Graphic : public Component {
public:
    glm::vec4 color{1.0f};  // linear RGBA, alpha 0 (invisible) .. 1
    bool raycastTarget = true;

    // The RectTransform on its object (nullptr when missing: then it neither draws nor hits).
    RectTransform* rectTransform() const;

    // Whether a point of its own space (origin at the pivot, canvas units) lies on what it
    // draws, for hit-testing. The rectangle by default; shapes refine it.
    virtual bool HitsLocalPoint(glm::vec2 local, const glm::vec2& rectMin, const glm::vec2& rectMax) const;

    // Alpha alone, keeping red, green and blue (fades).
    void SetAlpha(float alpha);

    // Awake: makes sure the object has a RectTransform.
    void Awake() override;
};

}  // namespace engine::ui
