// The timed 0→1 change and the latest-wins ticket: which frame sees which value, and who stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/LatestWins.h"
#include "platform/core/Scene.h"
#include "platform/core/TimedChange.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Runs the awaited helpers as routines and records the frame of each callback and of the end, so
// the tests can check timing as well as values. The lambdas capture this and read allowed afresh
// at each call, so a test can flip it between frames.
struct Changer : Component {
    std::vector<std::pair<int64_t, float>> applied;  // (frame, fraction)
    // Stays -1 until a routine gets past its co_await, which lets a test tell a waiting change
    // from an ended one.
    int64_t endFrame = -1;
    bool allowed = true;
    Routine Change(ChangePace pace) {
        co_await TimedChange(pace, [this](float f) { applied.emplace_back(Time::frameCount(), f); },
                             [this] { return allowed; });
        endFrame = Time::frameCount();
    }
    Routine Count(ChangePace pace, float from, float to) {
        co_await TimedCount(pace, from, to, [this](float c) { applied.emplace_back(Time::frameCount(), c); },
                            [this] { return allowed; });
        endFrame = Time::frameCount();
    }

    LatestWins roll;
    std::vector<std::pair<int, int64_t>> steps;  // (run, frame) of each counting step
    std::vector<std::pair<int, int64_t>> ends;
    Routine Roll(int run, int length) {
        co_await roll.Take();
        // The ticket is checked before each step, so a run that has lost it adds no further step
        // but still records its end.
        for (int i = 0; i < length && roll.Held(); ++i) {
            steps.emplace_back(run, Time::frameCount());
            co_await NextFrame();
        }
        ends.emplace_back(run, Time::frameCount());
    }
};

class TimedChanges : public testing_support::EngineFixture {
protected:
    Changer& Make() { return scene().CreateObject("o").AddComponent<Changer>(); }
};

TEST_F(TimedChanges, FirstStepInTheStartingFrameLastIsExactlyOneAndTheEndAFrameLater) {
    Changer& c = Make();
    Frame();                                      // frame 1: dt 1/60
    c.StartRoutine(c.Change(ChangePace::Over(0.05f)));  // three frames of 1/60
    Frames(5);
    ASSERT_GE(c.applied.size(), 3u);
    // StartRoutine runs up to the first step at once, so that step lands in frame 1, before the
    // next Frame().
    EXPECT_EQ(c.applied.front().first, 1);
    // One frame is a third of the time: 1/60 over 0.05 is about 0.333, so the third step reaches
    // 1, or a fourth if rounding leaves the sum just short.
    EXPECT_FLOAT_EQ(c.applied.front().second, (1.0f / 60.0f) / 0.05f);
    EXPECT_EQ(c.applied.back().second, 1.0f);
    for (size_t i = 1; i < c.applied.size(); ++i) {
        EXPECT_EQ(c.applied[i].first, c.applied[i - 1].first + 1);
        EXPECT_GE(c.applied[i].second, c.applied[i - 1].second);
    }
    EXPECT_EQ(c.endFrame, c.applied.back().first + 1);
}

TEST_F(TimedChanges, APaceGivenAsARateStepsByRateTimesDeltaTime) {
    Changer& c = Make();
    Frame();
    c.StartRoutine(c.Change(ChangePace::PerSecond(38.0f)));
    Frames(3);
    // 38 / 60 is about 0.633 a step; the second would make 1.267 and is cut to exactly 1, so
    // frames 1 and 2 have steps and frame 3 the end.
    ASSERT_EQ(c.applied.size(), 2u);
    EXPECT_EQ(c.applied[0].second, 38.0f * (1.0f / 60.0f));
    EXPECT_EQ(c.applied[1].second, 1.0f);
    EXPECT_EQ(c.endFrame, 3);
}

TEST_F(TimedChanges, StandsStillAtTimeScaleZeroAndGoesOnAfter) {
    Changer& c = Make();
    // Set before the frame runs, so the routine's first step already sees a delta time of zero.
    Time::SetTimeScale(0.0f);
    Frame();
    c.StartRoutine(c.Change(ChangePace::Over(0.1f)));
    Frames(30);
    EXPECT_EQ(c.endFrame, -1);
    for (const auto& [frame, f] : c.applied) EXPECT_EQ(f, 0.0f);
    Time::SetTimeScale(1.0f);
    Frames(10);
    EXPECT_EQ(c.applied.back().second, 1.0f);
    EXPECT_NE(c.endFrame, -1);
}

TEST_F(TimedChanges, EndsWithoutAnotherStepOnceKeepGoingTurnsFalse) {
    Changer& c = Make();
    Frame();
    c.StartRoutine(c.Change(ChangePace::Over(1.0f)));
    Frames(2);
    const size_t seen = c.applied.size();
    c.allowed = false;
    Frame();
    EXPECT_EQ(c.applied.size(), seen);
    EXPECT_LT(c.applied.back().second, 1.0f);
    // The refusal is noticed in the very next frame, and the routine goes on past its co_await in
    // that same frame.
    EXPECT_EQ(c.endFrame, Time::frameCount());
}

// A count hands over what it holds, the last one past its limit, and ends the frame after.
TEST_F(TimedChanges, ACountAppliesItsRawValuePastTheLimitUpOrDown) {
    struct Case {
        float perSecond, from, to;
        std::vector<float> expected;
    };
    const float dt = 1.0f / 60.0f;
    // The expected sums repeat the addition step by step because they are compared exactly; 3 * up
    // could round differently from up + up + up.
    const float up = 50.0f * dt;
    const float down = -40.0f * dt;
    const std::vector<Case> cases = {
        {50.0f, 0.0f, 2.0f, {up, up + up, up + up + up}},  // 0.83, 1.67, 2.5: the last past 2
        {-40.0f, 1.0f, 0.0f, {1.0f + down, 1.0f + down + down}},  // 0.33, -0.33: the last below 0
    };
    for (const Case& test : cases) {
        Changer& c = Make();
        Frame();
        // The scene and its frame count carry over from case to case, so frames are counted from
        // here.
        const int64_t start = Time::frameCount();
        c.StartRoutine(c.Count(ChangePace::PerSecond(test.perSecond), test.from, test.to));
        Frames(5);
        ASSERT_EQ(c.applied.size(), test.expected.size());
        for (size_t i = 0; i < test.expected.size(); ++i) {
            EXPECT_EQ(c.applied[i].first, start + static_cast<int64_t>(i));
            EXPECT_EQ(c.applied[i].second, test.expected[i]);
        }
        EXPECT_EQ(c.endFrame, c.applied.back().first + 1);
    }
}

TEST_F(TimedChanges, ANewerRollStopsACountingOneButNotOneStillTakingTheTicket) {
    Changer& c = Make();
    Frame();                           // frame 1
    c.StartRoutine(c.Roll(1, 100));    // counts from frame 3
    Frames(3);                         // frames 2..4
    c.StartRoutine(c.Roll(2, 100));    // after frame 4: run 1 stops at its next check
    Frame();                           // frame 5
    ASSERT_EQ(c.ends.size(), 1u);
    EXPECT_EQ(c.ends[0], std::make_pair(1, int64_t{5}));
    c.StartRoutine(c.Roll(3, 100));    // run 2 is still inside Take(): it holds again, both count
    Frames(3);                         // frames 6..8
    EXPECT_EQ(c.ends.size(), 1u);
    EXPECT_NE(std::find(c.steps.begin(), c.steps.end(), std::make_pair(2, int64_t{8})), c.steps.end());
    EXPECT_NE(std::find(c.steps.begin(), c.steps.end(), std::make_pair(3, int64_t{8})), c.steps.end());
    // Stop takes the ticket from both runs at once; with 100 steps asked for, neither could have
    // ended this soon by itself.
    c.roll.Stop();
    Frame();
    EXPECT_EQ(c.ends.size(), 3u);
}

}  // namespace
