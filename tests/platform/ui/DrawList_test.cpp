// What the renderer would draw, checked headless on the CPU draw list.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/UiDrawList.h"

using namespace engine::ui;
using ui_testing::UiFixture;

// Boxes without a parent draw in the order they were added, and a child draws straight after its
// parent. Label therefore comes between Back and Front although it belongs to Back. The quad
// numbers used below rest on that order.
TEST_F(UiFixture, DrawListFollowsHierarchyOrderAndSkipsWhatIsHiddenOrInvisible) {
    auto& back = AddBox("Back", {0.5f, 0.5f}, {400, 400});
    back.AddComponent<Image>();
    auto& label = AddBox("Label", {0.5f, 0.5f}, {400, 100}, {}, &back);
    label.AddComponent<Text>().SetText("AB");
    auto& front = AddBox("Front", {0.5f, 0.5f}, {100, 100});
    Image& frontImage = front.AddComponent<Image>();
    frontImage.shape = ImageShape::Circle;

    UiDrawList list;
    BuildUiDrawList(ui(), list);
    ASSERT_EQ(list.quadCount(), 4u);  // back, 'A', 'B', front
    EXPECT_EQ(list.KindOfQuad(0), UiDrawKind::Rectangle);
    EXPECT_EQ(list.KindOfQuad(1), UiDrawKind::TextRegular);
    EXPECT_EQ(list.KindOfQuad(3), UiDrawKind::Circle);
    // Six indices a quad are two triangles over four vertices, so the 4 quads need 24.
    EXPECT_EQ(list.indices.size(), 4u * 6u);
    // The canvas centre is (540, 960) and Front is 100 by 100 around it, so its left edge is 540 -
    // 50 = 490 and its top is 960 + 50 = 1010.
    const ScreenRect frontBox = list.QuadBounds(3);
    EXPECT_NEAR(frontBox.min.x, 490.0f, 1e-3f);
    EXPECT_NEAR(frontBox.max.y, 1010.0f, 1e-3f);

    struct Case {
        const char* name;
        std::function<void()> hide, show;
        size_t quadsWhileHidden;
    };
    // The counts follow from what each switch takes away. An inactive Back also hides its child's
    // two letters, leaving only Front (1). Hiding Front's image leaves Back and two letters (3),
    // an empty label leaves two images (2), and a disabled canvas leaves nothing (0).
    const Case cases[] = {
        {"parent inactive", [&] { back.SetActive(false); }, [&] { back.SetActive(true); }, 1},
        {"image disabled", [&] { frontImage.SetEnabled(false); }, [&] { frontImage.SetEnabled(true); }, 3},
        {"fully transparent", [&] { frontImage.SetAlpha(0.0f); }, [&] { frontImage.SetAlpha(1.0f); }, 3},
        {"fill amount 0", [&] { frontImage.fillMethod = FillMethod::Radial360; frontImage.SetFillAmount(0); },
         [&] { frontImage.SetFillAmount(1); }, 3},
        {"empty text", [&] { label.GetComponent<Text>()->SetText(""); },
         [&] { label.GetComponent<Text>()->SetText("AB"); }, 2},
        {"canvas disabled", [&] { canvas->SetEnabled(false); }, [&] { canvas->SetEnabled(true); }, 0},
    };
    // The cases share one scene and one list, so each show must bring the count back to 4 or the
    // next case starts wrong. Reusing the list also proves that a build replaces the old quads
    // instead of adding to them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.hide();
        BuildUiDrawList(ui(), list);
        EXPECT_EQ(list.quadCount(), c.quadsWhileHidden);
        c.show();
        BuildUiDrawList(ui(), list);
        EXPECT_EQ(list.quadCount(), 4u);
    }
}

TEST_F(UiFixture, TextDrawsShadowThenOutlineThenLettersAndFollowsItsChanges) {
    auto& o = AddBox("Label", {0.5f, 0.5f}, {600, 100});
    Text& text = o.AddComponent<Text>();
    text.SetText("Hi");
    text.color = {1, 1, 1, 0.5f};
    text.outline = true;
    text.shadow = true;
    text.weight = FontWeight::Bold;
    UiDrawList list;
    BuildUiDrawList(ui(), list);
    // Two letters in three layers make 6 quads: 0 and 1 are the shadow, 2 and 3 the outline, 4 and
    // 5 the letters. With four vertices a quad, a layer's first vertex is its quad number times 4.
    ASSERT_EQ(list.quadCount(), 6u);
    EXPECT_TRUE(list.usesBoldFont);
    // The edge value is kept on the atlas's byte scale, while the vertices carry it as a fraction,
    // hence the division by 255.
    const float plainEdge = Font::kOnEdge / 255.0f;
    // Shadow and outline grow the letters (a lower edge value) and fade with the text's alpha.
    EXPECT_LT(list.vertices[0].fill.z, plainEdge);
    EXPECT_FLOAT_EQ(list.vertices[0].color.a, text.shadowColor.a * 0.5f);
    EXPECT_LT(list.vertices[2 * 4].fill.z, plainEdge);
    EXPECT_FLOAT_EQ(list.vertices[4 * 4].fill.z, plainEdge);
    EXPECT_FLOAT_EQ(list.vertices[4 * 4].color.a, 0.5f);
    // The shadow sits offset down-right of the letters.
    EXPECT_GT(list.QuadBounds(0).min.x, list.QuadBounds(4).min.x);
    EXPECT_LT(list.QuadBounds(0).min.y, list.QuadBounds(4).min.y);

    // A changed label is laid out again, not drawn from the old layout.
    const float before = list.QuadBounds(5).max.x;
    // The fields are written directly and only the text goes through a setter, so the next build
    // has to notice both kinds of change. Four letters without extra layers give 4 quads.
    text.SetText("Hiii");
    text.outline = text.shadow = false;
    BuildUiDrawList(ui(), list);
    EXPECT_EQ(list.quadCount(), 4u);
    EXPECT_GT(list.QuadBounds(3).max.x, before);
    // Only the font size changes between this measurement and the next, so a stale layout would
    // show as an unchanged height.
    const float letterHeight = list.QuadBounds(3).size().y;
    text.fontSize *= 2;
    BuildUiDrawList(ui(), list);
    EXPECT_NEAR(list.QuadBounds(3).size().y, 2.0f * letterHeight, 0.01f);
}

TEST_F(UiFixture, APressedButtonDrawsDarkerAndSmallerWithItsLabelButHitsAsBefore) {
    Button& button = AddButton("Button", {0.5f, 0.5f}, {200, 100});
    auto& label = AddBox("Label", {0.5f, 0.5f}, {200, 100}, {}, &button.gameObject());
    label.AddComponent<Text>().SetText("I");
    UiDrawList list;
    BuildUiDrawList(ui(), list);
    // These are copies because the same list is rebuilt below, which replaces the quads and
    // vertices they came from.
    const ScreenRect normalBox = list.QuadBounds(0), normalLetter = list.QuadBounds(1);
    const glm::vec4 normalColor = list.vertices[0].color;

    // Press only queues the input. The pressed state appears once Frame has consumed it, and the
    // drawing follows at the next build.
    input.Press({540, 960});
    Frame();
    ASSERT_TRUE(button.isPressed());
    BuildUiDrawList(ui(), list);
    EXPECT_NEAR(list.QuadBounds(0).size().x, normalBox.size().x * button.pressedScale, 1e-3f);
    // An unchanged centre shows that the button shrinks around its middle and not toward a corner.
    EXPECT_NEAR(list.QuadBounds(0).center().x, normalBox.center().x, 1e-3f);
    EXPECT_LT(list.QuadBounds(1).size().y, normalLetter.size().y);
    EXPECT_LT(list.vertices[0].color.r, normalColor.r);
    EXPECT_LT(list.vertices[4].color.r, 1.0f);  // the label darkens too
    // The button reaches 100 to each side, so 97 is still on it. If hits used the shrunken box, a
    // press near the edge would slip off its own button as soon as it was drawn pressed.
    EXPECT_EQ(ui().ButtonAt({540 + 97, 960}), &button);  // inside the true rectangle, outside the drawn one
}
