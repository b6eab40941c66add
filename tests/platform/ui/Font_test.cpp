#include <gtest/gtest.h>

#include "platform/ui/Font.h"

using namespace engine::ui;

TEST(Font, BakesTheGameFontIntoAnAtlas) {
    const Font& font = Font::Default();
    EXPECT_GT(font.atlas().width, 0);
    EXPECT_NE(font.FindGlyph(U'A'), nullptr);
    EXPECT_NE(font.FindGlyph(U'ş'), nullptr);
}
