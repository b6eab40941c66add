/*
 * Computes easing curves as pure functions of a curve and a time fraction, with no state between
 * calls. Evaluate picks the formula in one switch; the bouncing, elastic and flash shapes come
 * from helpers in easing_detail, whose results the variants flip, halve or square. Turning curves
 * into names and back is separate from the math.
 */
#pragma once
// The standard easing curves. Each maps the elapsed fraction t in [0, 1] to an eased fraction;
// 0 maps to 0 and 1 to 1 except where noted.
#include <cmath>
#include <numbers>
#include <optional>
#include <string_view>

namespace engine {

// A new curve needs a case in Evaluate and a row in the name table in Easing.cpp; without them it
// eases linearly and is named "Linear".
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

// Only the exponential and elastic curves test for the ends of the range, so callers keep t within
// [0, 1]. InCirc above 1, for example, takes the root of a negative number and gives NaN.
inline float Evaluate(Ease ease, float t);
// "OutElastic" → Ease::OutElastic; nothing for an unknown name.
std::optional<Ease> EaseFromName(std::string_view name);
std::string_view EaseName(Ease ease);

namespace easing_detail {
inline constexpr float kPi = std::numbers::pi_v<float>;
// Shared by the elastic amplitude, the back overshoot and the flash wave, so changing it reshapes
// all three. It must stay at least 1, or the asin in ElasticShift has no real result.
inline constexpr float kOvershoot = 1.70158f;
inline constexpr float kElasticPeriod = 0.3f;

// Four parabolas that meet at height 1: 7.5625 is 2.75 squared, so the first reaches 1 at t =
// 1/2.75. The later ones measure t from their own low point. For t = 0.5 the second applies: t
// becomes about -0.045, and the result is 0.015625 + 0.75 = 0.765625.
inline float OutBounce(float t) {
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// Elastic with amplitude above 1: the phase shift comes from asin(1 / amplitude).
inline float ElasticShift() { return kElasticPeriod / (2.0f * kPi) * std::asin(1.0f / kOvershoot); }

inline float OutElastic(float t) {
    if (t <= 0.0f) return 0.0f;
    // Without this the decaying wave would end near 1.0017 instead of exactly 1.
    if (t >= 1.0f) return 1.0f;
    return kOvershoot * std::pow(2.0f, -10.0f * t) * std::sin((t - ElasticShift()) * 2.0f * kPi / kElasticPeriod) + 1.0f;
}

inline float InElastic(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    // Moves t to [-1, 0], so the wave grows from a factor of 2^-10 to full size at the end.
    t -= 1.0f;
    return -(kOvershoot * std::pow(2.0f, 10.0f * t) * std::sin((t - ElasticShift()) * 2.0f * kPi / kElasticPeriod));
}

// The triangle wave under the flash curves: up to 1 at t = 1/overshoot, then back down.
inline float FlashWave(float t) {
    // At t = 1 this is 1.70158, which folds back to about 0.298, the value Flash ends on.
    float w = t * kOvershoot;
    return w <= 1.0f ? w : 2.0f - w;
}

}  // namespace easing_detail

inline float Evaluate(Ease ease, float t) {
    using std::pow;
    using std::sin;
    using std::cos;
    using std::sqrt;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - cos(t * easing_detail::kPi / 2.0f);
        case Ease::OutSine: return sin(t * easing_detail::kPi / 2.0f);
        case Ease::InOutSine: return -(cos(easing_detail::kPi * t) - 1.0f) / 2.0f;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
        // Both halves meet at 0.5. For t = 0.75 the base is -1.5 + 2 = 0.5; squared and halved it
        // is 0.125, giving 0.875.
        case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1.0f - pow(1.0f - t, 3.0f);
        case Ease::InOutCubic: return t < 0.5f ? 4.0f * t * t * t : 1.0f - pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: return 1.0f - pow(1.0f - t, 4.0f);
        case Ease::InOutQuart: return t < 0.5f ? 8.0f * pow(t, 4.0f) : 1.0f - pow(-2.0f * t + 2.0f, 4.0f) / 2.0f;
        case Ease::InQuint: return pow(t, 5.0f);
        case Ease::OutQuint: return 1.0f - pow(1.0f - t, 5.0f);
        case Ease::InOutQuint: return t < 0.5f ? 16.0f * pow(t, 5.0f) : 1.0f - pow(-2.0f * t + 2.0f, 5.0f) / 2.0f;
        // 2^-10 is about 0.001, not 0, so the start is set explicitly; OutExpo does the same at
        // its end.
        case Ease::InExpo: return t <= 0.0f ? 0.0f : pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo: return t >= 1.0f ? 1.0f : 1.0f - pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            return t < 0.5f ? pow(2.0f, 20.0f * t - 10.0f) / 2.0f : (2.0f - pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        case Ease::InCirc: return 1.0f - sqrt(1.0f - t * t);
        case Ease::OutCirc: return sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (sqrt(1.0f - pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) / 2.0f;
        case Ease::InElastic: return easing_detail::InElastic(t);
        case Ease::OutElastic: return easing_detail::OutElastic(t);
        case Ease::InOutElastic:
            return t < 0.5f ? easing_detail::InElastic(2.0f * t) / 2.0f : 0.5f + easing_detail::OutElastic(2.0f * t - 1.0f) / 2.0f;
        // Negative until t is about 0.63: t = 0.5 gives about -0.088, so callers must accept
        // results outside [0, 1].
        case Ease::InBack: return t * t * ((easing_detail::kOvershoot + 1.0f) * t - easing_detail::kOvershoot);
        case Ease::OutBack: {
            float u = t - 1.0f;
            return u * u * ((easing_detail::kOvershoot + 1.0f) * u + easing_detail::kOvershoot) + 1.0f;
        }
        case Ease::InOutBack: {
            // Halving each half of the curve would halve its dip too; the larger overshoot keeps
            // the dip near 0.1, as in InBack.
            const float c = easing_detail::kOvershoot * 1.525f;
            return t < 0.5f ? (pow(2.0f * t, 2.0f) * ((c + 1.0f) * 2.0f * t - c)) / 2.0f
                            : (pow(2.0f * t - 2.0f, 2.0f) * ((c + 1.0f) * (t * 2.0f - 2.0f) + c) + 2.0f) / 2.0f;
        }
        case Ease::InBounce: return 1.0f - easing_detail::OutBounce(1.0f - t);
        case Ease::OutBounce: return easing_detail::OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - easing_detail::OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + easing_detail::OutBounce(2.0f * t - 1.0f)) / 2.0f;
        case Ease::Flash: return easing_detail::FlashWave(t);
        case Ease::InFlash: {
            float w = easing_detail::FlashWave(t);
            return w * w;
        }
        case Ease::OutFlash: {
            float w = 1.0f - easing_detail::FlashWave(t);
            return 1.0f - w * w;
        }
        case Ease::InOutFlash: {
            float w = easing_detail::FlashWave(t);
            return w < 0.5f ? 2.0f * w * w : 1.0f - 2.0f * (1.0f - w) * (1.0f - w);
        }
    }
    // Reached only for a value outside the enumerators, since every case returns.
    return t;
}

}  // namespace engine
