#pragma once
// A springy change of an object's uniform size: the scale punch.
//
// The character bounces on an upgrade (0.8 -> 1 over 0.5 s, OutElastic); the hole's cylinder and
// particles grow to a new radius (1 s, OutElastic). Each call starts an independent tween; two
// on one object both write its scale and the one stepped last in a frame wins.
#include "platform/core/Component.h"
#include "platform/core/Easing.h"
#include "platform/core/Tween.h"

namespace engine {
class Transform;
}

class BoingScale : public engine::Component {
public:
    // Tweens a number from `value` to `lastValue` over `duration` seconds with easing `type`, and
    // on every tween step sets the uniform local scale of `prt` to it (the same on all three
    // axes). Returns at once with the started tween; its first step is in the next frame and the
    // last one sets exactly `lastValue`. The tween belongs to `prt`'s object and dies with it.
    // Throws std::invalid_argument for a negative or NaN duration.
    engine::TweenId ScaleEffectTR(engine::Transform& prt, float value, float lastValue, float duration,
                                  engine::Ease type) const;

    // The same tween without a component, for other presentation pieces (PanelScaling).
    static engine::TweenId ScaleTween(engine::Transform& prt, float value, float lastValue, float duration,
                                      engine::Ease type, std::function<void()> onComplete = {});
};
