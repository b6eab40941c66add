#pragma once
// A countdown overlay: whole seconds counting down in a label while a slider drains, then the
// overlay hides itself. It triggers nothing else.
//
// With time = 3 the label shows 3, 2, 1 a second apart and "0" at 3 s, the slider goes from 1 to
// 0 over those 3 s, and the overlay hides at 3.1 s. With time = 0 it shows "0" at once and hides
// 0.1 s later, the slider untouched. It counts once per creation of its object.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace engine::ui {
class Slider;
class Text;
}  // namespace engine::ui

class CountdownToAd : public engine::Component {
public:
    int time = 5;  // seconds
    engine::Ref<engine::ui::Slider> slider;      // found at creation: the last active one on it or below
    engine::Ref<engine::ui::Text> counterText;   // likewise; either may be missing, then it is skipped

    // At creation: Initial, then CounterStart.
    void Awake() override;
    // Starts the digit routine and the slider routine.
    void CounterStart();
    // Shows or hides its own object.
    void SelfActive(bool active);
    // When disabled both routines stop; enabling it again does not restart them.
    void OnDisable() override { StopAllRoutines(); }

private:
    void Initial();
    engine::Routine Digits();
    engine::Routine Drain();
};
