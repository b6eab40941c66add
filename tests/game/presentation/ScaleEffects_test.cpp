// The scale punch and the panels that use it: values per frame at 1/60 s.
#include <gtest/gtest.h>

#include "game/presentation/BoingScale.h"
#include "game/presentation/PanelScaling.h"
#include "platform/core/Easing.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

using engine::Ease;

namespace {

class ScaleEffects : public testing_support::EngineFixture {
protected:
    float ScaleOf(engine::GameObject& o) { return o.transform().localScale().x; }
    // Exact comparison is intended: the three axes should receive the very same value, not merely
    // close ones.
    bool Uniform(engine::GameObject& o) {
        const glm::vec3 s = o.transform().localScale();
        return s.x == s.y && s.y == s.z;
    }
};

}  // namespace

TEST_F(ScaleEffects, BoingScaleOvershootsAndSettlesOnTheEndValueAtTheEndOfTheDuration) {
    auto& character = scene().CreateObject("Character");
    auto& boing = character.AddComponent<BoingScale>();
    // 0.5 s is 30 frames at 1/60 s, so after frame n the ease is evaluated at n/30.
    const engine::TweenId id = boing.ScaleEffectTR(character.transform(), 0.8f, 1.0f, 0.5f, Ease::OutElastic);
    EXPECT_FLOAT_EQ(ScaleOf(character), 1.0f);  // the first step is in the next frame
    float highest = 0.0f;
    for (int frame = 1; frame <= 30; ++frame) {
        Frame();
        EXPECT_TRUE(Uniform(character));
        EXPECT_NEAR(ScaleOf(character), 0.8f + 0.2f * engine::Evaluate(Ease::OutElastic, frame / 30.0f), 1e-4f) << frame;
        highest = std::max(highest, ScaleOf(character));
    }
    // The span is only 0.2, so passing 1.05 needs an ease value above (1.05 - 0.8) / 0.2 = 1.25.
    EXPECT_GT(highest, 1.05f);
    EXPECT_FLOAT_EQ(ScaleOf(character), 1.0f);
    EXPECT_FALSE(scene().tweens().IsPlaying(id));
}

TEST_F(ScaleEffects, BoingScaleWithEqualEndsHoldsTheSizeForTheWholeDuration) {
    auto& hole = scene().CreateObject("Hole");
    hole.transform().SetLocalScale(glm::vec3(3.0f));
    // The size starts at 3, so reading 2 after the first frame shows that the tween writes its
    // value even though its ends are equal and the ease has nothing to spread.
    const engine::TweenId id = BoingScale::ScaleTween(hole.transform(), 2.0f, 2.0f, 1.0f, Ease::OutElastic);
    for (int frame = 1; frame <= 60; ++frame) {
        Frame();
        ASSERT_FLOAT_EQ(ScaleOf(hole), 2.0f) << frame;
    }
    EXPECT_FALSE(scene().tweens().IsPlaying(id));
    EXPECT_THROW(BoingScale::ScaleTween(hole.transform(), 0, 1, -1.0f, Ease::Linear), std::invalid_argument);
}

TEST_F(ScaleEffects, TwoPunchesOnOneObjectTheLaterOneWinsAndADestroyedTargetEndsThem) {
    auto& o = scene().CreateObject("Object");
    BoingScale::ScaleTween(o.transform(), 0.0f, 1.0f, 1.0f, Ease::Linear);
    // Both tweens write the same scale every frame. After 10 frames the first alone would give
    // 10/60, but the one created later has the last word and 5 is read.
    BoingScale::ScaleTween(o.transform(), 5.0f, 5.0f, 0.5f, Ease::Linear);
    Frames(10);
    EXPECT_FLOAT_EQ(ScaleOf(o), 5.0f);
    // That makes 40 frames in all. The second tween ended at frame 30, so the first shows again at
    // 40/60, having kept its own time while it was covered.
    Frames(30);  // the second one is done; the first goes on
    EXPECT_NEAR(ScaleOf(o), 40.0f / 60.0f, 1e-4f);
    // The first tween still has 20 of its 60 frames to go, and only 5 more are run. An empty tween
    // list therefore means that the destroyed target ended it, not that its time ran out.
    engine::Destroy(o);
    Frames(5);  // nothing left to write to, and no crash
    EXPECT_EQ(scene().tweens().activeCount(), 0u);
}

TEST_F(ScaleEffects, APanelOpensFromPointFourEveryTimeItIsShown) {
    auto& panel = scene().CreateObject("Panel");
    panel.AddComponent<PanelScaling>();  // enabled now: opens
    // The first round checks the opening caused by adding the component, the second the one caused
    // by SetActive(true) at the end of the first round.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Frame();
        EXPECT_NEAR(ScaleOf(panel), 0.4f + 0.6f * engine::Evaluate(Ease::OutElastic, 1 / 30.0f), 1e-4f);
        Frames(29);
        EXPECT_FLOAT_EQ(ScaleOf(panel), 1.0f);
        panel.SetActive(false);
        Frames(3);
        panel.SetActive(true);
    }
}

TEST_F(ScaleEffects, PanelCloseShrinksItThenHidesItAfterHalfASecond) {
    auto& panel = scene().CreateObject("Panel");
    auto& scaling = panel.AddComponent<PanelScaling>();
    // Lets the 30-frame opening finish, so the close starts from a scale of 1.
    Frames(30);
    scaling.PanelClose();
    Frames(29);
    EXPECT_TRUE(panel.activeSelf());
    // One frame before the end the panel must still be active. The scale runs from 1 down to 0, so
    // it is 1 minus the ease at 29/30.
    EXPECT_NEAR(ScaleOf(panel), 1.0f - engine::Evaluate(Ease::InElastic, 29 / 30.0f), 1e-4f);
    Frame();
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_FLOAT_EQ(ScaleOf(panel), 0.0f);
    // Shown again: it opens again from 0.4.
    panel.SetActive(true);
    Frame();
    EXPECT_NEAR(ScaleOf(panel), 0.4f + 0.6f * engine::Evaluate(Ease::OutElastic, 1 / 30.0f), 1e-4f);
}

TEST_F(ScaleEffects, PunchesFreezeWhileTheTimeScaleIsZero) {
    auto& o = scene().CreateObject("Object");
    BoingScale::ScaleTween(o.transform(), 0.0f, 1.0f, 0.5f, Ease::Linear);
    Frames(6);
    const float before = ScaleOf(o);
    engine::Time::SetTimeScale(0.0f);
    Frames(60);
    EXPECT_FLOAT_EQ(ScaleOf(o), before);
    engine::Time::SetTimeScale(1.0f);
    // 6 frames before the stop and 24 after it make the full 30, so the 60 frames at time scale
    // zero must have added nothing.
    Frames(24);
    EXPECT_FLOAT_EQ(ScaleOf(o), 1.0f);
}
