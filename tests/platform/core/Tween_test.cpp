// Tweens: eased values, completion, first step, owner link, and the curve shapes the game uses.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Easing.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Tween.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Plays tweens in a live scene and checks their values against exact frame counts, then checks the
// easing curves on their own. TweenSettings gathers the owner, the range, the duration and the
// callbacks; Play hands them to the scene's tween system, which steps them as frames run. The
// callbacks capture test locals by reference, so those locals must live through the last frame
// stepped. Evaluate needs no engine, so the curve tests call it directly.
class Tweens : public testing_support::EngineFixture {};

TEST_F(Tweens, StepsFromTheNextFrameAndEndsOnTheEndValueOnce) {
    GameObject& owner = scene().CreateObject("o");
    std::vector<float> values;
    int completed = 0;
    Frame();
    scene().tweens().Play(TweenSettings(&owner, 10.0f, 20.0f, 0.5f)
                              .OnUpdate([&](float v) { values.push_back(v); })
                              .OnComplete([&] { ++completed; }));
    EXPECT_TRUE(values.empty());  // played during frame 1: first step in frame 2
    Frames(29);
    ASSERT_EQ(values.size(), 29u);
    // With no ease set the tween is linear: one frame is 1/30 of the 0.5 s, so the first value is
    // 10 + 10/30 = 10.333.
    EXPECT_NEAR(values.front(), 10.0f + 10.0f / 30.0f, 1e-4);
    EXPECT_EQ(completed, 0);
    Frame();  // the 30th sixtieth: 0.5 s
    EXPECT_FLOAT_EQ(values.back(), 20.0f);
    EXPECT_EQ(completed, 1);
    // A finished tween must stay quiet: neither another update nor a second completion.
    Frames(10);
    EXPECT_EQ(values.size(), 30u);
    EXPECT_EQ(completed, 1);
}

// Both tweens are played before the scale changes, so what counts is the scale at each step, not
// at Play. Thirty frames are half of the unscaled second.
TEST_F(Tweens, FreezesAtTimeScaleZeroUnlessItIgnoresTimeScale) {
    GameObject& owner = scene().CreateObject("o");
    float scaled = 0, unscaled = 0;
    scene().tweens().Play(TweenSettings(&owner, 0, 1, 1).OnUpdate([&](float v) { scaled = v; }));
    scene().tweens().Play(TweenSettings(&owner, 0, 1, 1).SetIgnoreTimeScale().OnUpdate([&](float v) { unscaled = v; }));
    engine.time().timeScale = 0.0f;
    Frames(30);
    EXPECT_FLOAT_EQ(scaled, 0.0f);
    EXPECT_NEAR(unscaled, 0.5f, 1e-4);
}

TEST_F(Tweens, DiesSilentlyWithItsOwner) {
    GameObject& owner = scene().CreateObject("o");
    int updates = 0, completed = 0;
    scene().tweens().Play(TweenSettings(&owner, 0, 1, 1).OnUpdate([&](float) { ++updates; }).OnComplete([&] { ++completed; }));
    Frames(3);
    Destroy(owner);  // torn down at the end of the next frame, which still steps the tween
    // Long enough for the one-second tween to have finished, had its owner lived. The updates stop
    // at 3 + 1 = 4 and completion is not reported.
    Frames(100);
    EXPECT_EQ(updates, 4);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(scene().tweens().activeCount(), 0u);
}

TEST_F(Tweens, YoyoLoopsComeBackAndKillWithCompleteJumpsToTheEnd) {
    GameObject& owner = scene().CreateObject("o");
    float v = -1;
    Frame();
    // Each loop lasts 0.5 s, or 30 frames, so the two together go out and back in 60. After 45
    // frames the value is halfway back.
    scene().tweens().Play(TweenSettings(&owner, 0, 1, 0.5f).SetLoops(2, LoopType::Yoyo).OnUpdate([&](float x) { v = x; }));
    Frames(30);
    EXPECT_NEAR(v, 1.0f, 1e-4);  // end of the first loop: at the turning point
    Frames(15);
    EXPECT_NEAR(v, 0.5f, 1e-3);
    Frames(15);
    EXPECT_NEAR(v, 0.0f, 1e-4);
    // The yoyo tween has ended by now, so only this one writes v.
    TweenId id = scene().tweens().Play(TweenSettings(&owner, 0, 7, 5).OnUpdate([&](float x) { v = x; }));
    bool done = false;
    scene().tweens().Play(TweenSettings(&owner, 0, 1, 1).OnComplete([&] { done = true; }));
    // With true, the end value goes through OnUpdate during the call, with no frame run. The other
    // tween on the same owner is not touched.
    scene().tweens().Kill(id, true);
    EXPECT_FLOAT_EQ(v, 7.0f);
    EXPECT_FALSE(done);
}

// Play is called here from inside a completion callback, while the tween system is stepping. Three
// tweens of 0.1 s need about 6 frames each, well within the 30.
TEST_F(Tweens, CallbacksMayPlayNewTweens) {
    GameObject& owner = scene().CreateObject("o");
    int chained = 0;
    // A named std::function, so that the lambda can refer to itself. It captures that variable by
    // reference, so the variable has to outlive the whole chain.
    std::function<void()> next = [&] {
        if (++chained < 3) scene().tweens().Play(TweenSettings(&owner, 0, 1, 0.1f).OnComplete(next));
    };
    scene().tweens().Play(TweenSettings(&owner, 0, 1, 0.1f).OnComplete(next));
    Frames(30);
    EXPECT_EQ(chained, 3);
}

// One sample of a curve: at the fraction t of the duration, the eased fraction that is expected.
struct CurvePoint {
    Ease ease;
    float t;
    float expected;
};

class Curves : public ::testing::TestWithParam<CurvePoint> {};

// Worked rows: OutQuad at 0.5 is 1 - 0.5^2 = 0.75, and InOutQuad at 0.25 is 2 * 0.25^2 = 0.125.
// InFlash at 1 is (2 - 1.70158)^2 = 0.0890545, so that curve does not end on 1.
TEST_P(Curves, MatchTheStandardFormulas) {
    EXPECT_NEAR(Evaluate(GetParam().ease, GetParam().t), GetParam().expected, 1e-4);
}

// InFlash: with s = 1/1.70158 of the duration, (t/s)^2 up to s and ((2s - t)/s)^2 after it.
INSTANTIATE_TEST_SUITE_P(
    Ease, Curves,
    ::testing::Values(CurvePoint{Ease::Linear, 0.3f, 0.3f}, CurvePoint{Ease::OutQuad, 0.5f, 0.75f},
                      CurvePoint{Ease::InQuad, 0.5f, 0.25f}, CurvePoint{Ease::InOutQuad, 0.25f, 0.125f},
                      CurvePoint{Ease::OutBack, 1.0f, 1.0f}, CurvePoint{Ease::OutBounce, 1.0f, 1.0f},
                      CurvePoint{Ease::OutElastic, 0.0f, 0.0f}, CurvePoint{Ease::OutElastic, 1.0f, 1.0f},
                      CurvePoint{Ease::InElastic, 1.0f, 1.0f}, CurvePoint{Ease::InFlash, 0.25f, 0.180961f},
                      CurvePoint{Ease::InFlash, 1.0f / 1.70158f, 1.0f},
                      CurvePoint{Ease::InFlash, 1.0f, 0.0890545f}, CurvePoint{Ease::InSine, 1.0f, 1.0f}));

// Elastic curves leave the range 0 to 1, so code that feeds on the eased value must not assume it
// stays inside. The scan takes 101 samples, both ends included.
TEST(EaseCurves, OutElasticOvershootsAndInElasticDipsBelowZero) {
    float maxOut = 0, minIn = 0;
    for (int i = 0; i <= 100; ++i) {
        maxOut = std::max(maxOut, Evaluate(Ease::OutElastic, i / 100.0f));
        minIn = std::min(minIn, Evaluate(Ease::InElastic, i / 100.0f));
    }
    EXPECT_GT(maxOut, 1.1f);
    EXPECT_LT(minIn, -0.1f);
    EXPECT_EQ(EaseFromName("OutElastic"), Ease::OutElastic);
    // An unknown name gives an empty result, not some default curve.
    EXPECT_FALSE(EaseFromName("Sideways"));
}

}  // namespace
