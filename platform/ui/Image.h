#pragma once
// A filled shape: rectangle, rounded rectangle or circle (an ellipse when its rectangle is not
// square), in one colour, drawn anti-aliased; optionally only partly filled.
//
// Fill: `fillAmount` 0..1 of the shape shows. Horizontal fills from the left edge (from the right
// with `fillFromEnd`); Radial360 sweeps around the centre from `fillOriginDegrees` (0 = top,
// 90 = right), clockwise unless `fillClockwise` is false. Filling does not change hit-testing:
// the whole shape takes the pointer.
#include <glm/glm.hpp>

#include "platform/ui/Graphic.h"

namespace engine::ui {

enum class ImageShape { Rectangle, RoundedRectangle, Circle };
enum class FillMethod { None, Horizontal, Radial360 };

class Image : public Graphic {
public:
    ImageShape shape = ImageShape::Rectangle;
    float cornerRadius = 24.0f;  // canvas units; RoundedRectangle only, capped at half the short side
    FillMethod fillMethod = FillMethod::None;
    bool fillFromEnd = false;       // Horizontal: fill from the right
    float fillOriginDegrees = 0.0f; // Radial360: where the sweep starts, clockwise from the top
    bool fillClockwise = true;      // Radial360

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1; NaN is a programming error: throws std::invalid_argument.
    void SetFillAmount(float amount);

    // Whether a point of the rectangle, given as a fraction of it (0,0 bottom left .. 1,1 top
    // right), is inside the shape and inside the filled part. The renderer's shader draws exactly
    // this region (with a one-pixel soft edge).
    bool CoversNormalized(glm::vec2 uv, glm::vec2 rectSize) const;
    // Only the fill test (ignores the shape).
    bool FillCovers(glm::vec2 uv) const;

    bool HitsLocalPoint(glm::vec2 local, const glm::vec2& rectMin, const glm::vec2& rectMax) const override;

    // Signed distance from a point (relative to the rectangle's centre, canvas units) to the
    // shape's outline: negative inside. Shared by hit-testing and the shader's formula.
    static float ShapeDistance(ImageShape shape, glm::vec2 fromCenter, glm::vec2 halfSize, float cornerRadius);
    // The radius actually used: `cornerRadius` capped at half the short side.
    float EffectiveRadius(glm::vec2 rectSize) const;

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine::ui
