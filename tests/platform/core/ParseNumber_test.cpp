/*
 * Runs one table of accepted and refused texts through two floating-point parsers and demands the
 * same verdict from both, then gives the whole-text parser int and float targets, where the
 * target's type sets the range.
 */
#include "platform/core/ParseNumber.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// Each text against both floating-point paths: the standard library's from_chars (where it has
// one) and the strtod fallback the browser build uses; they must agree.
struct Case {
    const char* text;
    bool ok;
    double value;
};

const Case kCases[] = {
    {"0.25", true, 0.25},    {"-3", true, -3.0},       {"1e3", true, 1000.0},  {"0.016666", true, 0.016666},
    {"", false, 0},          {" 1", false, 0},         {"+1", false, 0},       {"1 ", false, 0},
    {"1.5s", false, 0},      {"0x10", false, 0},       {"abc", false, 0},      {"1e999", false, 0},
    {"-", false, 0},         {".5", true, 0.5},
};

TEST(ParseNumber, TheFallbackAndTheStandardPathReadFloatingTextAlike) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string("'") + c.text + "'");
        // No case has the value -99, so a parser that returns true without writing its result
        // fails the value check below.
        double fallback = -99.0;
        EXPECT_EQ(ParseFloatingWithStrtod(c.text, fallback), c.ok);
        double standard = -99.0;
        EXPECT_EQ(ParseWholeNumber(std::string_view(c.text), standard), c.ok);
        if (c.ok) {
            EXPECT_DOUBLE_EQ(fallback, c.value);
            EXPECT_DOUBLE_EQ(standard, c.value);
        }
    }
}

TEST(ParseNumber, WholeNumbersRefuseFractionsSignsAndOverflow) {
    int n = 0;
    EXPECT_TRUE(ParseWholeNumber(std::string_view("42"), n));
    EXPECT_EQ(n, 42);
    EXPECT_FALSE(ParseWholeNumber(std::string_view("4.2"), n));
    EXPECT_FALSE(ParseWholeNumber(std::string_view("+4"), n));
    // 99999999999 is past the 2147483647 a 32-bit int can hold.
    EXPECT_FALSE(ParseWholeNumber(std::string_view("99999999999"), n));
    float f = 0;
    // 1e300 would fit a double but is far past float's limit of about 3.4e38.
    EXPECT_FALSE(ParseWholeNumber(std::string_view("1e300"), f));
}

}  // namespace
}  // namespace engine
