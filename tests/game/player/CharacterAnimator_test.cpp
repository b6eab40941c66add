/*
 * Poses a bare five-limb character through its animator and reads the limb rotations back after
 * each frame. Tests set named parameters such as "y", "carrying" and "working", step the engine,
 * and look at pitch angles or at the direction in which an arm points. The parameters keep their
 * values between frames, so a test that changes pose has to clear the old flag itself.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/player/CharacterAnimator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "support/EngineFixture.h"

namespace {

class CharacterAnimatorTest : public testing_support::EngineFixture {
protected:
    // The limbs are plain child transforms, with no mesh. They are assigned before the first
    // frame, so the animator has its whole rig when it first updates.
    CharacterAnimatorTest() {
        engine::GameObject& c = scene().CreateObject("Character");
        auto limb = [&](const char* name) { return &scene().CreateObject(name, &c.transform()).transform(); };
        animator = &c.AddComponent<CharacterAnimator>();
        animator->body = limb("Body");
        animator->leftArm = limb("LeftArm");
        animator->rightArm = limb("RightArm");
        animator->leftLeg = limb("LeftLeg");
        animator->rightLeg = limb("RightLeg");
        Frame();
    }
    // Maps the angle to -180..180, so that a swing backwards is negative: 330 reads as -30.
    float Pitch(const engine::Ref<engine::Transform>& t) const {
        float p = t->localEulerAngles().x;
        return p > 180.0f ? p - 360.0f : p;
    }
    // The largest leg swing over `frames` frames.
    float LegSwing(int frames) {
        // The swing passes through zero, so a single sample says little; the largest size over the
        // run is the stride.
        float most = 0.0f;
        for (int i = 0; i < frames; ++i) {
            Frame();
            most = std::max(most, std::abs(Pitch(animator->leftLeg)));
        }
        return most;
    }
    // Owned by the Character object in the scene.
    CharacterAnimator* animator = nullptr;
};

TEST_F(CharacterAnimatorTest, ParametersReadBackAndUnsetOnesReadZero) {
    EXPECT_EQ(animator->GetFloat("x"), 0.0f);
    EXPECT_FALSE(animator->GetBool("working"));
    animator->SetFloat("x", 0.6f);
    animator->SetFloat("y", 0.8f);
    animator->SetBool("carrying", true);
    EXPECT_FLOAT_EQ(animator->GetFloat("x"), 0.6f);
    EXPECT_TRUE(animator->GetBool("carrying"));
    // The walk amount is the length of (x, y): 0.6 and 0.8 give 1.
    EXPECT_FLOAT_EQ(animator->WalkAmount(), 1.0f);
}

TEST_F(CharacterAnimatorTest, LegsSwingWithTheBlendAndStandStillWithout) {
    // With no parameter set the legs must not move at all, so the comparison is exact.
    EXPECT_EQ(LegSwing(60), 0.0f);
    animator->SetFloat("y", 0.5f);
    // 60 frames are one second, long enough for the swing to come to its peak. The blend scales
    // the stride: 0.5 gives half of strideDegrees.
    const float half = LegSwing(60);
    animator->SetFloat("y", 1.0f);
    const float full = LegSwing(60);
    EXPECT_NEAR(full, animator->strideDegrees, 1.0f);
    EXPECT_NEAR(half, full * 0.5f, 1.0f);
    // Legs move opposite each other.
    EXPECT_NEAR(Pitch(animator->leftLeg), -Pitch(animator->rightLeg), 1e-3f);
}

// Compares how far the phase advances in two equal runs of 30 frames. The second run starts from
// its own reading, because the phase carries on from the first.
TEST_F(CharacterAnimatorTest, PlaybackSpeedRunsTheCycleFaster) {
    animator->SetFloat("y", 1.0f);
    const float start = animator->phase();
    Frames(30);
    const float normal = animator->phase() - start;
    animator->speed = 2.0f;
    const float mid = animator->phase();
    Frames(30);
    EXPECT_NEAR(animator->phase() - mid, 2.0f * normal, 1e-3f);
}

TEST_F(CharacterAnimatorTest, CarryingHoldsTheArmsForwardAndWorkingSwingsTheHammerArm) {
    animator->SetBool("carrying", true);
    Frame();
    EXPECT_GT(Pitch(animator->leftArm), 70.0f);
    EXPECT_GT(Pitch(animator->rightArm), 70.0f);

    // Cleared first, so the carrying pose cannot hide the hammer swing.
    animator->SetBool("carrying", false);
    animator->SetBool("working", true);
    animator->SetFloat("y", 1.0f);  // working wins over the walk: legs stand
    // Where the hanging arm points: straight down is -1, raised over the shoulder above 0.
    auto handHeight = [&] { return (animator->rightArm->localRotation() * glm::vec3(0, -1, 0)).y; };
    // Each starts at the far end of the range -1 to 1, so the first sample replaces both.
    float lowest = 1.0f, highest = -1.0f;
    for (int i = 0; i < 60; ++i) {
        Frame();
        lowest = std::min(lowest, handHeight());
        highest = std::max(highest, handHeight());
        // Checked in each frame, since a leg that moved and came back would pass a check at the
        // end.
        EXPECT_EQ(Pitch(animator->leftLeg), 0.0f);
    }
    EXPECT_GT(highest, 0.5f);  // the hammer rises over the head ...
    EXPECT_LT(lowest, -0.5f);  // ... and strikes down
}

}  // namespace
