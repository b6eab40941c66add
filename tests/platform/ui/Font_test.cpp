/*
 * Checks fonts from the baked distance atlas up to wrapped labels. The first tests bake or fetch a
 * font and look at its pixels, glyphs and load errors; the next ones measure text and lay it out
 * as quads. Expected sizes come from the font's own measurements, not from fixed pixel values, so
 * layout is checked against MeasureText and LineHeight. The last test puts a Text component on the
 * fixture's canvas and measures its wrapped lines with the label's own font.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "UiFixture.h"
#include "platform/ui/Font.h"

using namespace engine::ui;

TEST(Font, BakesTheGameFontsIntoAnSdfAtlas) {
    for (FontWeight weight : {FontWeight::Regular, FontWeight::Bold}) {
        const Font& font = Font::Default(weight);
        EXPECT_GE(font.atlas().width, 512);
        // One value is stored per pixel. The cast makes the product a size_t, matching the type of
        // size().
        EXPECT_EQ(font.atlas().pixels.size(), static_cast<size_t>(font.atlas().width) * font.atlas().height);
        for (char32_t c : {U'A', U'$', U'0', U'ş', U'İ', U'ü'}) EXPECT_NE(font.FindGlyph(c), nullptr);
        // Inside a glyph the distance is above the edge value, far outside it falls to 0.
        const Glyph& o = *font.FindGlyph(U'l');
        // UVs run from 0 to 1, so their midpoint times the atlas size is the pixel at the glyph's
        // centre. The letter is a plain vertical stroke, so that pixel lies in the ink; a
        // ring-shaped letter would be hollow there.
        const int x = static_cast<int>((o.uvMin.x + o.uvMax.x) * 0.5f * font.atlas().width);
        const int y = static_cast<int>((o.uvMin.y + o.uvMax.y) * 0.5f * font.atlas().height);
        EXPECT_GT(font.atlas().At(x, y), Font::kOnEdge);
        EXPECT_EQ(font.atlas().At(0, 0), 0);
    }
    EXPECT_GT(Font::Default(FontWeight::Bold).MeasureText("Wide", 48).x, Font::Default().MeasureText("Wide", 48).x);
}

TEST(Font, MissingOrBrokenFilesFailWithTheirName) {
    // Caught by hand because the message is checked too: it must name the file. FAIL ends the test
    // if nothing is thrown.
    try {
        Font::Bake("/nonexistent/font.ttf");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/font.ttf"), std::string::npos);
    }
    // A path that holds no font data must throw as well, not give an empty font.
    EXPECT_THROW(Font::Bake("/etc/hostname"), std::runtime_error);
    setenv("SINKHOLE_FONT_DIR", "/nonexistent", 1);
    EXPECT_NO_THROW(Font::FindGameFontPath());  // the system folders are still searched
    unsetenv("SINKHOLE_FONT_DIR");
}

TEST(Font, MeasuresScaleWithSizeAndLinesStack) {
    const Font& font = Font::Default();
    const glm::vec2 small = font.MeasureText("$1250", 40);
    const glm::vec2 big = font.MeasureText("$1250", 80);
    EXPECT_GT(small.x, 40.0f);
    EXPECT_NEAR(big.x, small.x * 2.0f, 0.01f);
    EXPECT_NEAR(font.MeasureText("ab\nabc", 40).y, 2.0f * font.LineHeight(40), 0.01f);
    // The width of a block is that of its widest line, here "abc".
    EXPECT_NEAR(font.MeasureText("ab\nabc", 40).x, font.MeasureText("abc", 40).x, 0.01f);
    EXPECT_FLOAT_EQ(font.MeasureText("", 40).x, 0.0f);
    // Unknown and malformed characters draw as the fallback.
    EXPECT_FLOAT_EQ(font.MeasureText("\xF0\x9F\x98\x80", 40).x, font.MeasureText("?", 40).x);
    // A two-byte sequence cut off after its first byte decodes to the replacement character.
    EXPECT_FLOAT_EQ(font.MeasureText("\xC3", 40).x, font.MeasureText("\uFFFD", 40).x);
    // The literal is split because b is a hex digit: written together, the escape would read on as
    // \x9Fb.
    EXPECT_EQ(Font::DecodeUtf8("a\xC5\x9F" "b"), std::u32string(U"aşb"));
}

TEST(Font, LayoutAlignsEachLineAndTheBlock) {
    const Font& font = Font::Default();
    const float size = 50.0f;
    const float width = font.MeasureText("Money", size).x;
    const float height = font.LineHeight(size);
    struct Case {
        TextAlignment alignment;
        float left, top;  // expected box edges relative to the origin
    };
    // The y axis points up. With Top the block hangs from the origin down to -height, with Middle
    // it reaches half the height either way, and with Bottom it stands on the origin, so its top
    // edge is at height.
    const Case cases[] = {
        {{HorizontalAlign::Left, VerticalAlign::Top}, 0.0f, 0.0f},
        {{HorizontalAlign::Center, VerticalAlign::Middle}, -width / 2, height / 2},
        {{HorizontalAlign::Right, VerticalAlign::Bottom}, -width, height},
    };
    for (const Case& c : cases) {
        const TextLayout layout = font.LayoutText("Money", size, c.alignment);
        EXPECT_NEAR(layout.boundsMin.x, c.left, 0.01f);
        EXPECT_NEAR(layout.boundsMax.x, c.left + width, 0.01f);
        EXPECT_NEAR(layout.boundsMax.y, c.top, 0.01f);
        EXPECT_NEAR(layout.boundsMin.y, c.top - height, 0.01f);
        ASSERT_EQ(layout.quads.size(), 5u);
        // Glyph quads go left to right and stay within the line box (plus the SDF padding).
        for (size_t i = 1; i < layout.quads.size(); ++i) EXPECT_GT(layout.quads[i].min.x, layout.quads[i - 1].min.x);
        // The padding is in pixels at the bake size and grows with the text. A padding of 3 baked
        // at 16 would be 3 * 50 / 16 = 9.375 at size 50, plus half a unit of slack.
        const float pad = font.padding() * size / font.bakeSize() + 0.5f;
        for (const TextQuad& q : layout.quads) {
            EXPECT_GE(q.min.y, layout.boundsMin.y - pad);
            EXPECT_LE(q.max.y, layout.boundsMax.y + pad);
        }
    }
    // Centred lines are centred one by one.
    const TextLayout two = font.LayoutText("A\nAAA", size, {HorizontalAlign::Center, VerticalAlign::Top});
    // The line break makes no quad, so quad 0 is the first line and quads 1 to 3 the second. Quad
    // 2 is the middle letter there, and its centre should lie under that of quad 0.
    ASSERT_EQ(two.quads.size(), 4u);
    const float firstMid = (two.quads[0].min.x + two.quads[0].max.x) / 2;
    const float secondMid = (two.quads[2].min.x + two.quads[2].max.x) / 2;
    EXPECT_NEAR(firstMid, secondMid, 1.0f);
    EXPECT_EQ(font.LayoutText(" ", size).quads.size(), 0u);  // spaces draw nothing
}

using ui_testing::UiFixture;

TEST_F(UiFixture, TextLabelsWrapAtSpacesToTheirWidth) {
    auto& o = AddBox("Label", {0.5f, 0.5f}, {300, 200});
    Text& text = o.AddComponent<Text>();
    text.fontSize = 40;
    text.SetText("Drop the junks into the hole");
    const std::string wrapped = text.WrappedText(300);
    // Without at least one break the width check below would say nothing about wrapping.
    EXPECT_GT(std::count(wrapped.begin(), wrapped.end(), '\n'), 0);
    std::string line;
    // The added newline ends the last line too, so it is measured like the others. Each line is
    // collected up to its break, checked against the 300 limit and then cleared.
    for (char c : wrapped + "\n") {
        if (c != '\n') { line += c; continue; }
        EXPECT_LE(text.font().MeasureText(line, 40).x, 300.0f) << line;
        line.clear();
    }
    text.wrap = false;
    // With wrapping off the width is ignored and the text comes back unchanged.
    EXPECT_EQ(text.WrappedText(300), text.text());
    // A single word wider than the box stays whole.
    text.wrap = true;
    text.SetText("Supercalifragilistic");
    EXPECT_EQ(text.WrappedText(100), text.text());
}
