#include "platform/core/Easing.h"

#include <array>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kOvershoot = 1.70158f;
constexpr float kElasticPeriod = 0.3f;

float OutBounce(float t) {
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
float ElasticShift() { return kElasticPeriod / (2.0f * kPi) * std::asin(1.0f / kOvershoot); }

float OutElastic(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return kOvershoot * std::pow(2.0f, -10.0f * t) * std::sin((t - ElasticShift()) * 2.0f * kPi / kElasticPeriod) + 1.0f;
}

float InElastic(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    t -= 1.0f;
    return -(kOvershoot * std::pow(2.0f, 10.0f * t) * std::sin((t - ElasticShift()) * 2.0f * kPi / kElasticPeriod));
}

// The triangle wave under the flash curves: up to 1 at t = 1/overshoot, then back down.
float FlashWave(float t) {
    float w = t * kOvershoot;
    return w <= 1.0f ? w : 2.0f - w;
}

struct Named {
    Ease ease;
    std::string_view name;
};

constexpr std::array kNames{
    Named{Ease::Linear, "Linear"},       Named{Ease::InSine, "InSine"},
    Named{Ease::OutSine, "OutSine"},     Named{Ease::InOutSine, "InOutSine"},
    Named{Ease::InQuad, "InQuad"},       Named{Ease::OutQuad, "OutQuad"},
    Named{Ease::InOutQuad, "InOutQuad"}, Named{Ease::InCubic, "InCubic"},
    Named{Ease::OutCubic, "OutCubic"},   Named{Ease::InOutCubic, "InOutCubic"},
    Named{Ease::InQuart, "InQuart"},     Named{Ease::OutQuart, "OutQuart"},
    Named{Ease::InOutQuart, "InOutQuart"}, Named{Ease::InQuint, "InQuint"},
    Named{Ease::OutQuint, "OutQuint"},   Named{Ease::InOutQuint, "InOutQuint"},
    Named{Ease::InExpo, "InExpo"},       Named{Ease::OutExpo, "OutExpo"},
    Named{Ease::InOutExpo, "InOutExpo"}, Named{Ease::InCirc, "InCirc"},
    Named{Ease::OutCirc, "OutCirc"},     Named{Ease::InOutCirc, "InOutCirc"},
    Named{Ease::InElastic, "InElastic"}, Named{Ease::OutElastic, "OutElastic"},
    Named{Ease::InOutElastic, "InOutElastic"}, Named{Ease::InBack, "InBack"},
    Named{Ease::OutBack, "OutBack"},     Named{Ease::InOutBack, "InOutBack"},
    Named{Ease::InBounce, "InBounce"},   Named{Ease::OutBounce, "OutBounce"},
    Named{Ease::InOutBounce, "InOutBounce"}, Named{Ease::Flash, "Flash"},
    Named{Ease::InFlash, "InFlash"},     Named{Ease::OutFlash, "OutFlash"},
    Named{Ease::InOutFlash, "InOutFlash"},
};

}  // namespace

float Evaluate(Ease ease, float t) {
    using std::pow;
    using std::sin;
    using std::cos;
    using std::sqrt;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - cos(t * kPi / 2.0f);
        case Ease::OutSine: return sin(t * kPi / 2.0f);
        case Ease::InOutSine: return -(cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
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
        case Ease::InElastic: return InElastic(t);
        case Ease::OutElastic: return OutElastic(t);
        case Ease::InOutElastic:
            return t < 0.5f ? InElastic(2.0f * t) / 2.0f : 0.5f + OutElastic(2.0f * t - 1.0f) / 2.0f;
        case Ease::InBack: return t * t * ((kOvershoot + 1.0f) * t - kOvershoot);
        case Ease::OutBack: {
            float u = t - 1.0f;
            return u * u * ((kOvershoot + 1.0f) * u + kOvershoot) + 1.0f;
        }
        case Ease::InOutBack: {
            const float c = kOvershoot * 1.525f;
            return t < 0.5f ? (pow(2.0f * t, 2.0f) * ((c + 1.0f) * 2.0f * t - c)) / 2.0f
                            : (pow(2.0f * t - 2.0f, 2.0f) * ((c + 1.0f) * (t * 2.0f - 2.0f) + c) + 2.0f) / 2.0f;
        }
        case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
        case Ease::Flash: return FlashWave(t);
        case Ease::InFlash: {
            float w = FlashWave(t);
            return w * w;
        }
        case Ease::OutFlash: {
            float w = 1.0f - FlashWave(t);
            return 1.0f - w * w;
        }
        case Ease::InOutFlash: {
            float w = FlashWave(t);
            return w < 0.5f ? 2.0f * w * w : 1.0f - 2.0f * (1.0f - w) * (1.0f - w);
        }
    }
    return t;
}

std::optional<Ease> EaseFromName(std::string_view name) {
    for (const Named& n : kNames)
        if (n.name == name) return n.ease;
    return std::nullopt;
}

std::string_view EaseName(Ease ease) {
    for (const Named& n : kNames)
        if (n.ease == ease) return n.name;
    return "Linear";
}

}  // namespace engine
