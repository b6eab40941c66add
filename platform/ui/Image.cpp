/*
 * Decides which points belong to a shape and to its filled part. ShapeDistance gives the outline
 * for both CoversNormalized and HitsLocalPoint; only the former also applies FillCovers.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace engine::ui {

void Image::SetFillAmount(float amount) {
    // std::clamp would let NaN through, since its comparisons with NaN are false.
    if (std::isnan(amount)) throw std::invalid_argument("Image::SetFillAmount: NaN");
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

float Image::EffectiveRadius(glm::vec2 rectSize) const {
    const float shortHalf = 0.5f * std::min(std::abs(rectSize.x), std::abs(rectSize.y));
    return std::clamp(cornerRadius, 0.0f, shortHalf);
}

float Image::ShapeDistance(ImageShape shape, glm::vec2 p, glm::vec2 half, float radius) {
    switch (shape) {
        case ImageShape::Rectangle: radius = 0.0f; [[fallthrough]];
        case ImageShape::RoundedRectangle: {
            // `q` is measured from the centre of the corner arc. With half (50, 20) and radius 10,
            // the corner point (50, 20) gives q = (10, 10) and a distance of 14.14 - 10 = 4.14, so
            // it lies outside.
            const glm::vec2 q = glm::abs(p) - half + glm::vec2(radius);
            return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
        }
        case ImageShape::Circle: {
            // An ellipse inscribed in the rectangle; exact distance for a circle, close enough
            // for the soft edge otherwise.
            const float shortHalf = std::max(std::min(half.x, half.y), 1e-6f);
            const glm::vec2 n = p / glm::max(half, glm::vec2(1e-6f));
            return (glm::length(n) - 1.0f) * shortHalf;
        }
    }
    return 0.0f;
}

bool Image::FillCovers(glm::vec2 uv) const {
    // A full fill needs this shortcut: the strict comparison at the end would drop the edge where
    // t is 1.
    if (fillMethod == FillMethod::None || fillAmount_ >= 1.0f) return true;
    if (fillAmount_ <= 0.0f) return false;
    float t = 0.0f;
    if (fillMethod == FillMethod::Horizontal) {
        t = fillFromEnd ? 1.0f - uv.x : uv.x;
    } else {
        const glm::vec2 v = uv - glm::vec2(0.5f);
        // Degrees clockwise from the top.
        const float angle = std::atan2(v.x, v.y) * 180.0f / std::numbers::pi_v<float>;
        float sweep = fillClockwise ? angle - fillOriginDegrees : fillOriginDegrees - angle;
        sweep = std::fmod(sweep, 360.0f);
        // fmod keeps the sign, so negative sweeps are wrapped here. Clockwise from origin 90, the
        // top has angle 0: -90 becomes 270 and t = 0.75.
        if (sweep < 0.0f) sweep += 360.0f;
        t = sweep / 360.0f;
    }
    return t < fillAmount_;
}

bool Image::CoversNormalized(glm::vec2 uv, glm::vec2 rectSize) const {
    const glm::vec2 half = glm::abs(rectSize) * 0.5f;
    const glm::vec2 p = (uv - glm::vec2(0.5f)) * glm::abs(rectSize);
    return ShapeDistance(shape, p, half, EffectiveRadius(rectSize)) <= 0.0f && FillCovers(uv);
}

bool Image::HitsLocalPoint(glm::vec2 local, const glm::vec2& rectMin, const glm::vec2& rectMax) const {
    const glm::vec2 size = rectMax - rectMin;
    // Without this, an empty rectangle would still be hit at its centre, where the distance is 0.
    if (size.x <= 0.0f || size.y <= 0.0f) return false;
    const glm::vec2 center = (rectMin + rectMax) * 0.5f;
    return ShapeDistance(shape, local - center, size * 0.5f, EffectiveRadius(size)) <= 0.0f;
}

}  // namespace engine::ui
