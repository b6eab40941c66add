// Outside text made safe for a one-line report or a JSON summary.
#include "platform/core/PrintableText.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(PrintableText, EscapesControlBytesAndBytesThatAreNotUtf8AndKeepsTextAsItIs) {
    struct Case {
        std::string text;
        bool printable;
        std::string shown;
    };
    const Case cases[] = {
        {"money", true, "money"},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB2", true, "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB2"},
        {"27\r0", false, "27\\x0D0"},
        {"a\nb\tc\x7F", false, "a\\x0Ab\\x09c\\x7F"},
        {std::string("nul\0here", 8), false, "nul\\x00here"},
        {"mo\xEE" "ey", false, "mo\\xEEey"},                // a flipped top bit
        {"\xC0\xAF", false, "\\xC0\\xAF"},                  // an overlong '/'
        {"\xED\xA0\x80", false, "\\xED\\xA0\\x80"},         // a surrogate
        {"\xF4\x90\x80\x80", false, "\\xF4\\x90\\x80\\x80"},  // past U+10FFFF
        {"\xE2\x82", false, "\\xE2\\x82"},                  // cut short
        {"back\\slash", true, "back\\\\slash"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsPrintableUtf8(c.text), c.printable) << c.shown;
        EXPECT_EQ(Printable(c.text), c.shown);
        EXPECT_TRUE(IsPrintableUtf8(Printable(c.text))) << c.shown;
    }
}

}  // namespace
}  // namespace engine
