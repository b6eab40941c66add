#pragma once
// Shows a progress bar only while its slider holds something: the transfer pad's charge and the
// upgrade area's opening appear as they start filling and go once they have drained.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace engine::ui {
class Slider;
}

class ShownWhileFilled : public engine::Component {
public:
    engine::Ref<engine::ui::Slider> slider;
    engine::Ref<engine::GameObject> bar;  // hidden at a value of 0 (within a thousandth)

    void LateUpdate() override;
};
