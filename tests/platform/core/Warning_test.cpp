/*
 * Captures standard error to check the exact line a warning prints, and that the two holders that
 * remember what they said keep quiet on repeats.
 */
#include "platform/core/Warning.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// GoogleTest allows one stderr capture at a time, so calls to this must not be nested.
std::string Said(const auto& speak) {
    testing::internal::CaptureStderr();
    speak();
    return testing::internal::GetCapturedStderr();
}

TEST(Warning, AWarningIsOneLineWithTheGamesPrefix) {
    EXPECT_EQ(Said([] { Warn("the pool of 'car' ran dry"); }), "sinkhole: the pool of 'car' ran dry\n");
}

TEST(Warning, AOnceOnlyWarningSaysItsFirstLineAndThenNothing) {
    WarnOnce once;
    EXPECT_FALSE(once.said());
    EXPECT_EQ(Said([&] { EXPECT_TRUE(once("first")); }), "sinkhole: first\n");
    EXPECT_EQ(Said([&] { EXPECT_FALSE(once("second")); }), "");
    EXPECT_TRUE(once.said());
    WarnOnce other;  // each holder says its own line
    EXPECT_EQ(Said([&] { other("other"); }), "sinkhole: other\n");
}

TEST(Warning, AOncePerValueWarningSpeaksAgainOnlyWhenTheValueChanges) {
    WarnOncePerValue perValue;
    const auto say = [&](int64_t value) { return Said([&] { perValue(value, "value " + std::to_string(value)); }); };
    // A holder that started out with 0 as its last value would stay silent here.
    EXPECT_EQ(say(0), "sinkhole: value 0\n");  // the first value is said whatever it is
    EXPECT_EQ(say(0), "");
    EXPECT_EQ(say(-7), "sinkhole: value -7\n");
    EXPECT_EQ(say(-7), "");
    // Only the last value counts: 0 was said before, but -7 came between.
    EXPECT_EQ(say(0), "sinkhole: value 0\n");
}

}  // namespace
}  // namespace engine
