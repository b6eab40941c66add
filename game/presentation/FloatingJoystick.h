#pragma once
// The on-screen floating joystick: a ring appears where the finger goes down and a knob follows
// the finger inside it; both hide when the finger lifts. `Horizontal` and `Vertical` read the
// knob's offset as -1..1 (right and up positive), 0 inside the dead zone, so a press without a
// drag reads as no input. Presses that begin on a button or panel are left to the UI. Disabled,
// it hides and lets go of the press it held (the game disables it while nothing steers).
//
// It sits on a UI object stretched over the canvas; `ring` and `knob` are its children.
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine::ui {
class RectTransform;
}

class FloatingJoystick : public engine::Component {
public:
    engine::Ref<engine::ui::RectTransform> ring, knob;
    float radius = 150.0f;   // canvas units: the knob's reach
    float deadZone = 18.0f;  // canvas units of drag that read as 0 (as the controllers' dead zone)

    float Horizontal() const { return axes_.x; }
    float Vertical() const { return axes_.y; }
    bool held() const { return held_; }

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void Show(bool visible);
    bool held_ = false;
    glm::vec2 origin_{0.0f};  // canvas units, from the canvas's bottom left
    glm::vec2 axes_{0.0f};
};
