#pragma once
// A panel that springs open each time it is shown and springs shut before it hides.
//
// OnEnable: opens from 0.4 to 1 over 0.5 s (OutElastic), every time the object is shown.
// PanelClose (a close button): shrinks from 1 to 0 over 0.5 s (InElastic), then hides the object.
#include "platform/core/Component.h"
#include "platform/core/Easing.h"
#include "platform/core/Tween.h"

namespace engine {
class Transform;
}

class PanelScaling : public engine::Component {
public:
    // The scale punch of BoingScale on `prt`; returns the tween.
    engine::TweenId ScaleEffectOpen(engine::Transform& prt, float value, float lastValue, float duration,
                                    engine::Ease type);
    // The same tween; when it completes, this component's own object is hidden.
    engine::TweenId ScaleEffectClose(engine::Transform& prt, float value, float lastValue, float duration,
                                     engine::Ease type);
    // Bound to the panel's close button.
    void PanelClose();

    // Each time it is enabled: the opening.
    void OnEnable() override;
};
