#pragma once
// A horizontal bar showing a value from 0 to 1: the fill rectangle stretches from the left to
// the value, the optional handle sits at the value. Set by code (a countdown, a progress bar);
// the player cannot drag it.
//
// `fillRect` is the RectTransform of the fill graphic (an Image inside the slider's area);
// SetValue moves its right anchor to the value. `handleRect` gets both x anchors at the value.
// Either may be null.
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Component.h"

namespace engine::ui {

class RectTransform;

class Slider : public Component {
public:
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    // After every change of the value, with the new value.
    Event<float> onValueChanged;

    float value() const { return value_; }
    // Clamped to 0..1, applied to the fill and handle at once. NaN throws std::invalid_argument.
    void SetValue(float value);

    // Awake: places the fill and handle for the current value.
    void Awake() override { Apply(); }

private:
    void Apply();
    float value_ = 1.0f;
};

}  // namespace engine::ui
