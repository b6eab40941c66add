#pragma once
// The second tutorial (the character platform's): hides its object if play goes up to the hole
// platform before it was dismissed (checked every frame, LateUpdate).
#include "platform/core/Component.h"

class HiddenWhenPlayGoesUp : public engine::Component {
public:
    void LateUpdate() override;
};
