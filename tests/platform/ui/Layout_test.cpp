/*
 * Checks the canvas scale maths and the screen rectangles that come out of anchors, pivots,
 * offsets and transforms. The first test uses a bare Canvas. The rest build objects under the
 * fixture's canvas and compare ScreenBounds() with hand-computed corners, measured from the bottom
 * left. Expected values are in 1080 x 1920 reference units and get multiplied by the scale factor
 * when the screen is smaller.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"

using namespace engine::ui;
using ui_testing::UiFixture;

namespace {

// Both corners are in screen pixels. A failed check reports a line in this helper and not the
// caller's, so loops add a SCOPED_TRACE to tell their rounds apart.
void ExpectRectNear(const ScreenRect& r, glm::vec2 min, glm::vec2 max, float tolerance = 0.01f) {
    EXPECT_NEAR(r.min.x, min.x, tolerance);
    EXPECT_NEAR(r.min.y, min.y, tolerance);
    EXPECT_NEAR(r.max.x, max.x, tolerance);
    EXPECT_NEAR(r.max.y, max.y, tolerance);
}

}  // namespace

TEST(CanvasScale, ModesPickTheirRatio) {
    Canvas c;  // not attached: only the maths
    EXPECT_FLOAT_EQ(c.ScaleFactorFor({540, 960}), 0.5f);
    EXPECT_FLOAT_EQ(c.ScaleFactorFor({1080, 1920}), 1.0f);
    // A wider screen than the reference: Expand keeps the whole reference height on screen.
    EXPECT_FLOAT_EQ(c.ScaleFactorFor({1440, 1920}), 1.0f);
    c.scaleMode = CanvasScaleMode::Shrink;
    // Shrink takes the larger of the two ratios: 1440 / 1080 = 1.333 against 1920 / 1920 = 1.
    EXPECT_FLOAT_EQ(c.ScaleFactorFor({1440, 1920}), 1440.0f / 1080.0f);
    c.scaleMode = CanvasScaleMode::MatchWidthOrHeight;
    c.matchWidthOrHeight = 0.5f;
    // The ratios are 2 for the width and 1 for the height. Halfway between them is the geometric
    // mean, 2^0.5 * 1^0.5 = 1.414, not the plain average 1.5.
    EXPECT_NEAR(c.ScaleFactorFor({2160, 1920}), std::sqrt(2.0f), 1e-5f);
    EXPECT_THROW(c.ScaleFactorFor({0, 100}), std::invalid_argument);
}

TEST_F(UiFixture, AnchorsGiveTheSameRelativeLayoutAtTwoResolutions) {
    // A top bar stretched over the width, a centred panel, a corner button and a child of the panel.
    auto& bar = scene().CreateObject("Bar", &canvasObject->transform());
    auto& barRect = bar.AddComponent<RectTransform>();
    barRect.SetAnchors({0, 1}, {1, 1});
    barRect.pivot = {0.5f, 1.0f};
    barRect.sizeDelta = {-40, 200};  // 20 in from each side, 200 tall
    // With the pivot on the top edge, the offset places that edge: the top is at 1920 - 10 = 1910
    // and the bottom at 1710.
    barRect.anchoredPosition = {0, -10};
    auto& panel = AddBox("Panel", {0.5f, 0.5f}, {800, 600});
    auto& corner = AddBox("Corner", {1, 0}, {100, 100}, {-60, 60});
    auto& inner = scene().CreateObject("Inner", &panel.transform());
    // Margins are left and bottom, then right and top. The panel spans (140, 660) to (940, 1260),
    // so this one spans (190, 710) to (890, 1160).
    inner.AddComponent<RectTransform>().SetStretch({50, 50}, {50, 100});

    for (glm::ivec2 screen : {glm::ivec2{540, 960}, glm::ivec2{1080, 1920}}) {
        SCOPED_TRACE(screen.x);
        Screen::SetSize(screen.x, screen.y);
        // Both screens have the reference's 9:16 shape, so the width ratio alone gives the scale.
        const float s = screen.x / 1080.0f;
        ExpectRectNear(barRect.ScreenBounds(), glm::vec2(20, 1920 - 210) * s, glm::vec2(1060, 1910) * s);
        ExpectRectNear(panel.GetComponent<RectTransform>()->ScreenBounds(), glm::vec2(140, 660) * s,
                       glm::vec2(940, 1260) * s);
        ExpectRectNear(corner.GetComponent<RectTransform>()->ScreenBounds(), glm::vec2(970, 10) * s,
                       glm::vec2(1070, 110) * s);
        ExpectRectNear(inner.GetComponent<RectTransform>()->ScreenBounds(), glm::vec2(190, 710) * s,
                       glm::vec2(890, 1160) * s);
    }
}

TEST_F(UiFixture, ScaleAndRotationApplyAboutThePivotAndCarryToChildren) {
    auto& panel = AddBox("Panel", {0.5f, 0.5f}, {400, 200});
    auto& child = AddBox("Child", {1, 1}, {100, 100}, {}, &panel);  // centred on the panel's top right corner
    panel.transform().SetLocalScale({0.5f, 0.5f, 1});
    ExpectRectNear(panel.GetComponent<RectTransform>()->ScreenBounds(), {440, 910}, {640, 1010});
    // The corner moves from (740, 1060) to (640, 1010), and the child's own size halves to 50.
    ExpectRectNear(child.GetComponent<RectTransform>()->ScreenBounds(), {615, 985}, {665, 1035});

    panel.transform().SetLocalScale({1, 1, 1});
    panel.transform().SetLocalEulerAngles({0, 0, 90});  // a quarter turn anticlockwise
    ExpectRectNear(panel.GetComponent<RectTransform>()->ScreenBounds(), {440, 760}, {640, 1160});
    const ScreenRect c = child.GetComponent<RectTransform>()->ScreenBounds();
    EXPECT_NEAR(c.center().x, 540 - 100, 0.01f);  // the corner (200, 100) turned to (-100, 200)
    EXPECT_NEAR(c.center().y, 960 + 200, 0.01f);
}

TEST_F(UiFixture, TransformPositionMovesTheRectOnTopOfItsAnchoredPosition) {
    auto& box = AddBox("Box", {0.5f, 0.5f}, {100, 100}, {10, 0});
    box.transform().SetLocalPosition({0, 30, 0});
    // The centre is 540 + 10 across and 960 + 30 up, so the two offsets add.
    ExpectRectNear(box.GetComponent<RectTransform>()->ScreenBounds(), {500, 940}, {600, 1040});
}
