// Frame-time figures: nearest-rank percentiles and the summary handed to --state-out.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <numeric>
#include <random>

#include "platform/app/FrameStatistics.h"

using namespace engine;

namespace {

std::vector<double> OneTo(int n) {
    std::vector<double> v(static_cast<size_t>(n));
    std::iota(v.begin(), v.end(), 1.0);
    return v;
}

TEST(NearestRankPercentile, KnownLists) {
    struct Case {
        std::vector<double> samples;
        double percent;
        double expected;
    } cases[] = {
        {OneTo(100), 99, 99},    // rank ceil(99) = 99
        {OneTo(1000), 99, 990},  // rank 990
        {OneTo(101), 99, 100},   // rank ceil(99.99) = 100
        {OneTo(10), 99, 10},     // few samples: the largest
        {OneTo(10), 50, 5},      // rank exactly 5, not 6
        {OneTo(11), 50, 6},
        {OneTo(10), 100, 10},
        {OneTo(10), 0, 1},       // clamped to the first rank
        {{7.5}, 99, 7.5},
        {{}, 99, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NearestRankPercentile(c.samples, c.percent), c.expected)
            << c.samples.size() << " samples, p" << c.percent;
}

TEST(NearestRankPercentile, OrderOfSamplesDoesNotMatter) {
    auto v = OneTo(200);
    std::shuffle(v.begin(), v.end(), std::mt19937(5));
    EXPECT_EQ(NearestRankPercentile(v, 99), 198);
    EXPECT_EQ(NearestRankPercentile(v, 50), 100);
}

TEST(FrameStatistics, SummaryOfARun) {
    FrameStatistics stats;
    EXPECT_EQ(stats.Summary(), FrameStatsSummary{});
    // 99 quick frames and one slow one: the mean moves, p50/p99 do not, max shows it.
    for (int i = 0; i < 99; ++i) stats.AddFrame(2.0, i % 3 == 0 ? 1 : 0);
    stats.AddFrame(50.0, 2);
    FrameStatsSummary s = stats.Summary();
    EXPECT_EQ(s.frames, 100);
    EXPECT_DOUBLE_EQ(s.meanMs, (99 * 2.0 + 50.0) / 100.0);
    EXPECT_EQ(s.p50Ms, 2.0);
    EXPECT_EQ(s.p99Ms, 2.0);
    EXPECT_EQ(s.maxMs, 50.0);
    EXPECT_EQ(s.fixedSteps, 33 + 2);

    nlohmann::json j = ToJson(s);
    EXPECT_EQ(j["frames"], 100);
    EXPECT_EQ(j["p99Ms"], 2.0);
    EXPECT_EQ(j["maxMs"], 50.0);
    EXPECT_EQ(j["fixedSteps"], 35);
    EXPECT_TRUE(j.contains("meanMs") && j.contains("p50Ms"));

    stats.Clear();
    EXPECT_EQ(stats.Summary(), FrameStatsSummary{});
}

TEST(FrameStatistics, WorstFrameAfterTheFirstSecondLeavesTheStartOut) {
    // Frame 1 loads (400 ms), frame 60 is the last of the first second, frame 61 the first after.
    auto run = [](int frames, int slowFrame, double slowMs) {
        FrameStatistics stats;
        for (int frame = 1; frame <= frames; ++frame)
            stats.AddFrame(frame == 1 ? 400.0 : frame == slowFrame ? slowMs : 2.0, 0);
        return stats.Summary();
    };
    EXPECT_EQ(run(60, 0, 0.0).worstAfterFirstSecondMs, 0.0);  // nothing after the first second
    EXPECT_EQ(run(61, 0, 0.0).worstAfterFirstSecondMs, 2.0);
    EXPECT_EQ(run(200, 60, 30.0).worstAfterFirstSecondMs, 2.0);
    EXPECT_EQ(run(200, 61, 30.0).worstAfterFirstSecondMs, 30.0);
    EXPECT_EQ(run(200, 200, 30.0).worstAfterFirstSecondMs, 30.0);

    const FrameStatsSummary s = run(200, 150, 17.5);
    EXPECT_EQ(s.maxMs, 400.0);
    EXPECT_EQ(ToJson(s)["worstAfterFirstSecondMs"], 17.5);
}

TEST(FrameStatistics, AnHoursLongRunKeepsABoundedUniformSampleOfItsFrames) {
    // An hour at 60 frames a second: every hundredth frame is slow, one frame near the end worst.
    FrameStatistics stats;
    const int64_t frames = 60 * 60 * 60;
    for (int64_t f = 0; f < frames; ++f)
        stats.AddFrame(f == frames - 7 ? 90.0 : f % 100 == 0 ? 20.0 : 1.0 + 0.001 * static_cast<double>(f % 7), 0);
    EXPECT_EQ(stats.samples().size(), FrameStatistics::kMaxSamples);
    const FrameStatsSummary s = stats.Summary();
    EXPECT_EQ(s.frames, frames);
    EXPECT_EQ(s.maxMs, 90.0);
    EXPECT_EQ(s.worstAfterFirstSecondMs, 90.0);
    EXPECT_NEAR(s.meanMs, 0.99 * 1.003 + 0.01 * 20.0, 0.002);
    // The kept frames still hold about one slow frame in a hundred, wherever they fell in the hour.
    EXPECT_LT(NearestRankPercentile(stats.samples(), 98.5), 2.0);
    EXPECT_EQ(NearestRankPercentile(stats.samples(), 99.5), 20.0);
}

}  // namespace
