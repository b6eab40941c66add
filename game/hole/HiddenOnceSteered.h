#pragma once
// The steering tutorial: hides its object once the player steers the hole, or once play has left
// the hole platform without it (checked every frame, LateUpdate).
#include "platform/core/Component.h"

class HiddenOnceSteered : public engine::Component {
public:
    void LateUpdate() override;
};
