/*
 * Checks how sliders and image fills turn a number into covered area. The slider test needs the
 * fixture, because it reads the laid-out rectangles of the fill and handle after each SetValue.
 * The image tests work on a bare Image and ask CoversNormalized about points given as fractions of
 * the rectangle, with (0, 0) at the bottom left. Both number setters clamp to 0..1 and reject NaN.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "platform/ui/Slider.h"

using namespace engine::ui;
using ui_testing::UiFixture;

TEST_F(UiFixture, SliderValueMovesItsFillAndHandle) {
    auto& bar = AddBox("Bar", {0.5f, 0.5f}, {1000, 40});
    auto& fill = scene().CreateObject("Fill", &bar.transform());
    fill.AddComponent<RectTransform>().SetStretch();
    fill.AddComponent<Image>();
    auto& handle = AddBox("Handle", {0, 0.5f}, {40, 40}, {}, &bar);
    auto& slider = bar.AddComponent<Slider>();
    // The slider works on rectangles it is handed and either can be styled separately; here both
    // are children of the bar, so they move within its width.
    slider.fillRect = fill.GetComponent<RectTransform>();
    slider.handleRect = handle.GetComponent<RectTransform>();
    std::vector<float> changes;
    slider.onValueChanged.Add([&](float v) { changes.push_back(v); });

    struct Case {
        float set, expected;
    };
    // The bar spans x = 40 to 1040, so 0.25 puts the fill's right edge and the handle's centre at
    // 290. The last two cases both end at 0, one by clamping and one directly.
    for (const Case c : {Case{0.25f, 0.25f}, Case{1.5f, 1.0f}, Case{-1.0f, 0.0f}, Case{0.0f, 0.0f}}) {
        slider.SetValue(c.set);
        EXPECT_FLOAT_EQ(slider.value(), c.expected);
        const ScreenRect f = fill.GetComponent<RectTransform>()->ScreenBounds();
        EXPECT_NEAR(f.min.x, 40.0f, 0.01f);
        EXPECT_NEAR(f.max.x, 40.0f + 1000.0f * c.expected, 0.01f);
        EXPECT_NEAR(handle.GetComponent<RectTransform>()->ScreenBounds().center().x, 40.0f + 1000.0f * c.expected, 0.01f);
    }
    // Listeners get the clamped value: 1.5 arrives as 1. The comparison is with the stored value,
    // so 0 after -1 stays silent.
    EXPECT_EQ(changes, (std::vector<float>{0.25f, 1.0f, 0.0f}));  // the repeated 0 is no change
    // NaN compares false with both limits, so it needs a check of its own.
    EXPECT_THROW(slider.SetValue(std::nanf("")), std::invalid_argument);
}

TEST(ImageFill, HorizontalAndRadialCoverTheFilledShareOnly) {
    Image image;
    const glm::vec2 size{200, 200};
    image.fillMethod = FillMethod::Horizontal;
    image.SetFillAmount(0.3f);
    EXPECT_TRUE(image.CoversNormalized({0.29f, 0.5f}, size));
    EXPECT_FALSE(image.CoversNormalized({0.31f, 0.5f}, size));
    image.fillFromEnd = true;
    // Filling from the end covers the last 0.3, from x = 0.7 to 1.
    EXPECT_TRUE(image.CoversNormalized({0.71f, 0.5f}, size));
    EXPECT_FALSE(image.CoversNormalized({0.69f, 0.5f}, size));

    // Radial from the top, clockwise: a quarter covers the top-right quadrant.
    image.fillMethod = FillMethod::Radial360;
    // A quarter is 90 degrees. Seen from the centre, the four points below lie at about 14, 76,
    // 104 and 346 degrees clockwise from the top. fillFromEnd is still true from above and must
    // not affect a radial fill.
    image.SetFillAmount(0.25f);
    EXPECT_TRUE(image.CoversNormalized({0.6f, 0.9f}, size));   // just right of the top
    EXPECT_TRUE(image.CoversNormalized({0.9f, 0.6f}, size));   // just above the right
    EXPECT_FALSE(image.CoversNormalized({0.9f, 0.4f}, size));  // just below the right
    EXPECT_FALSE(image.CoversNormalized({0.4f, 0.9f}, size));  // just left of the top
    image.fillClockwise = false;
    EXPECT_TRUE(image.CoversNormalized({0.4f, 0.9f}, size));
    EXPECT_FALSE(image.CoversNormalized({0.6f, 0.9f}, size));
    image.fillClockwise = true;
    image.fillOriginDegrees = 180.0f;  // from the bottom
    // Clockwise from the bottom leads to the left side, so this point is about 14 degrees in and
    // its mirror image about 346.
    EXPECT_TRUE(image.CoversNormalized({0.4f, 0.1f}, size));
    EXPECT_FALSE(image.CoversNormalized({0.6f, 0.1f}, size));

    for (float amount : {0.0f, -2.0f}) {
        image.SetFillAmount(amount);
        EXPECT_FALSE(image.CoversNormalized({0.5f, 0.9f}, size));
    }
    image.SetFillAmount(3.0f);
    EXPECT_FLOAT_EQ(image.fillAmount(), 1.0f);
    EXPECT_TRUE(image.CoversNormalized({0.49f, 0.9f}, size));
    EXPECT_THROW(image.SetFillAmount(std::nanf("")), std::invalid_argument);
}

TEST(ImageShapes, RoundedCornersAndCirclesCutTheRectangle) {
    Image image;
    const glm::vec2 size{200, 100};
    image.shape = ImageShape::RoundedRectangle;
    image.cornerRadius = 30;
    EXPECT_TRUE(image.CoversNormalized({0.5f, 0.99f}, size));
    // In pixels this is (2, 2). The corner's arc is centred on (30, 30), about 39.6 away, which is
    // more than the radius of 30.
    EXPECT_FALSE(image.CoversNormalized({0.01f, 0.02f}, size));  // inside the corner's cut
    image.cornerRadius = 500;  // capped at half the short side: a pill
    EXPECT_FLOAT_EQ(image.EffectiveRadius(size), 50.0f);
    // At (10, 90) the point is about 56.6 from the arc's centre (50, 50), beyond the capped radius
    // of 50.
    EXPECT_FALSE(image.CoversNormalized({0.05f, 0.9f}, size));
    image.shape = ImageShape::Circle;  // an ellipse in a non-square rectangle
    EXPECT_TRUE(image.CoversNormalized({0.02f, 0.5f}, size));
    // Relative to half-axes of 100 and 50 the offset is 0.7 and 0.8, and 0.49 + 0.64 = 1.13 is
    // outside the ellipse. The pill above would cover this point, so the check tells the two
    // shapes apart.
    EXPECT_FALSE(image.CoversNormalized({0.15f, 0.9f}, size));
}
