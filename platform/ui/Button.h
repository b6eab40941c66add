#pragma once
// A pressable button: a click when the pointer goes down on it and comes up on it again.
//
// It takes the pointer through the raycast-target graphics of its object and its children (its
// background Image, usually). A button can be pressed while it is `interactable` and the
// component is enabled; otherwise it is greyed out, and still hides what is below it.
// `onClick` runs in the frame of the release, in the UI step before any Update (UiSystem.h).
// While held with the pointer over it, it and its children draw darker and slightly smaller.
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace engine::ui {

class Button : public Component {
public:
    bool interactable = true;
    // Handlers may do anything: hide or destroy the button, load a scene, change the time scale.
    Event<> onClick;

    glm::vec4 pressedTint{0.78f, 0.78f, 0.78f, 1.0f};
    float pressedScale = 0.95f;
    float disabledGrey = 0.7f;   // how far the colours go toward grey, 0..1
    float disabledAlpha = 0.6f;  // alpha multiplier when disabled

    // Interactable, enabled, and its object active.
    bool IsPressable() const;
    // The pointer went down on it and is held over it now (what the pressed look shows).
    bool isPressed() const { return pressed_; }

    // The look the renderer applies to it and its children: a colour transform and a scale
    // about its pivot.
    glm::vec4 ApplyLook(glm::vec4 color) const;
    float LookScale() const { return pressed_ && IsPressable() ? pressedScale : 1.0f; }

    // Fires onClick now, as a release over it would (tests, bots, keyboard shortcuts); does
    // nothing when it is not pressable.
    void Click();

    // When it stops being active and enabled: a press it was holding is dropped (no click).
    void OnDisable() override { pressed_ = false; }

private:
    friend class UiSystem;
    bool pressed_ = false;
};

}  // namespace engine::ui
