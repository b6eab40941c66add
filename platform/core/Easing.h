#pragma once
// The standard easing curves. Each maps the elapsed fraction t in [0, 1] to an eased fraction;
// 0 maps to 0 and 1 to 1 except where noted.
#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,   // amplitude 1.70158, period 0.3 of the duration
    InBack, OutBack, InOutBack,            // overshoot 1.70158
    InBounce, OutBounce, InOutBounce,
    // The flash family with overshoot 1.70158 and period 0: the fraction rises to 1 at
    // t = 1/1.70158 (about 0.59) and falls back toward 0 afterwards, ending near 0.09 for
    // InFlash; callers that need the end value set it on completion.
    Flash, InFlash, OutFlash, InOutFlash,
};

float Evaluate(Ease ease, float t);
// "OutElastic" → Ease::OutElastic; nothing for an unknown name.
std::optional<Ease> EaseFromName(std::string_view name);
std::string_view EaseName(Ease ease);

}  // namespace engine
