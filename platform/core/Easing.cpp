/*
 * Translates between easing curves and their text names. One constant table holds the pairs, and
 * both lookups scan it from the front, one comparing the text and the other the value.
 */
#include "platform/core/Easing.h"

#include <array>

namespace engine {
namespace {

struct Named {
    Ease ease;
    std::string_view name;
};

// Row order is free, since neither lookup uses the enum value as an index. A curve without a row
// can't be found by name, and EaseName reports it as Linear.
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

// The match is exact and case-sensitive: "InSine" is found, "insine" is not.
std::optional<Ease> EaseFromName(std::string_view name) {
    for (const Named& n : kNames)
        if (n.name == name) return n.ease;
    return std::nullopt;
}

// The view points at a string literal, so it stays valid for the whole run.
std::string_view EaseName(Ease ease) {
    for (const Named& n : kNames)
        if (n.ease == ease) return n.name;
    return "Linear";
}

}  // namespace engine
