// The carried stack: pickups and their heights, the follow step, the scale wave, deliveries with
// the re-seating, the "carrying" flag and dispersal.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/carrying/StackFixture.h"
#include "game/presentation/VibratoManager.h"
#include "platform/haptics/Haptics.h"
#include "platform/haptics/RecordingHaptics.h"
#include "platform/physics/Rigidbody.h"

namespace {

using StackTest = StackFixture;

TEST_F(StackTest, ThreePickupsSeatAtZeroOneAndTwoStepsAboveTheRoot) {
    auto items = SettledItems({0, 1, 2});
    Carry(items);
    EXPECT_EQ(stack().currentStackCount, 3);
    for (const auto& item : items) EXPECT_FALSE(item->collectActive);
    Seconds(1.5);
    const float step = stack().stackStepOffset;
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_TRUE(stack().collectionTrs[i] == items[i]);
        EXPECT_NEAR(HeightAboveRoot(items[i]), step * static_cast<float>(i), 1e-4f);
        // The trailing has pulled every item over the root.
        const glm::vec3 p = items[i]->transform().position();
        EXPECT_NEAR(p.x, 0.0f, 1e-3f);
        EXPECT_NEAR(p.z, 0.0f, 1e-3f);
    }
    EXPECT_TRUE(stack().carrying());
    EXPECT_EQ(carryingCalls, (std::vector<bool>{true, true, true}));
}

TEST_F(StackTest, PickupWhileBlockedLeavesTheItemWhereItIs) {
    auto items = SettledItems({0});
    const glm::vec3 before = items[0]->transform().position();
    stack().collectActive = false;
    stack().Collecting(*items[0]);
    Seconds(1.0);
    EXPECT_TRUE(stack().collectionTrs.empty());
    EXPECT_TRUE(items[0]->collectActive);
    EXPECT_EQ(items[0]->transform().position(), before);
    EXPECT_FALSE(stack().carrying());
    EXPECT_TRUE(carryingCalls.empty());
}

struct FollowCase {
    glm::vec3 leader, follower;
    float index;
    float speedTableValue;
    float expectedStep;  // how far the follower moves toward the leader's x and z this frame
};

class FollowStep : public StackTest, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(FollowStep, TrailsHorizontallyBySpeedDistanceAndIndexWithoutOvershooting) {
    const FollowCase c = GetParam();
    stack().oscillationHalfLife = 10.0f;  // the cases below are worked out for 10, not the shipped tuning
    tables.characterSpeed = {{1.0f, c.speedTableValue}, {0, 10}};
    Globals::characterSpeedLevel = 1;
    Frame();  // a frame has run: deltaTime is 1/60
    engine::GameObject& leader = scene().CreateObject("Leader");
    engine::GameObject& follower = scene().CreateObject("Follower");
    leader.transform().SetPosition(c.leader);
    follower.transform().SetPosition(c.follower);
    stack().followObj(leader.transform(), follower.transform(), c.index, tables.characterSpeed.ValueAt(Globals::characterSpeedLevel), nullptr);
    const glm::vec3 p = follower.transform().position();
    EXPECT_FLOAT_EQ(p.y, c.follower.y);  // height untouched
    const glm::vec2 from(c.follower.x, c.follower.z), to(c.leader.x, c.leader.z);
    EXPECT_NEAR(glm::length(glm::vec2(p.x, p.z) - from), c.expectedStep, 1e-4f);
    EXPECT_LE(glm::length(glm::vec2(p.x, p.z) - from), glm::length(to - from) + 1e-5f);
}

// step = dt x ((0.2 d + 1.5) x speed - 0.015 k) x oscillationHalfLife x 0.1, with halfLife 10.
INSTANTIATE_TEST_SUITE_P(
    Steps, FollowStep,
    ::testing::Values(
        // d = sqrt(4 + 25): (0.2 x 5.3852 + 1.5) x 5 / 60
        FollowCase{{2, 0, 0}, {0, 5, 0}, 0.0f, 5.0f, (0.2f * 5.385165f + 1.5f) * 5.0f / 60.0f},
        // the same at index 40: 0.6 less before the time factor
        FollowCase{{2, 0, 0}, {0, 5, 0}, 40.0f, 5.0f, ((0.2f * 5.385165f + 1.5f) * 5.0f - 0.6f) / 60.0f},
        // a faster character pulls harder
        FollowCase{{3, 1, 4}, {0, 1, 0}, 0.0f, 9.0f, (0.2f * 5.0f + 1.5f) * 9.0f / 60.0f},
        // close enough: lands on the leader's x and z, never past them
        FollowCase{{0.05f, 0, 0}, {0, 0, 0}, 0.0f, 5.0f, 0.05f},
        // so high in so slow a column that the index wins: it holds still
        FollowCase{{2, 0, 0}, {0, 0, 0}, 500.0f, 1.0f, 0.0f}));

TEST_F(StackTest, ScaleWavePulseLastsPiOverDampingAndPeaksNearTheRatio) {
    stack().scaleDamping = 10.0f;
    stack().scaleRatio = 1.5f;
    auto items = SettledItems({1});
    const glm::vec3 base = items[0]->transform().localScale();
    Carry(items);
    EXPECT_EQ(stack().firstSize, base);
    float peak = 0.0f;
    int lastGrownFrame = 0;
    for (int frame = 1; frame <= 40; ++frame) {
        const float s = items[0]->transform().localScale().x;
        peak = std::max(peak, s);
        if (s > base.x + 1e-6f) lastGrownFrame = frame;
        Frame();
    }
    // Sampled every frame the pulse phase moves 10/60; the sample nearest its top is 9/60 x 10.
    EXPECT_NEAR(peak, base.x + 0.5f * (1.0f - std::cos(1.5f)), 1e-4f);
    EXPECT_GT(peak, base.x + 0.5f * 0.9f);
    // pi / 10 s is 18.8 frames at 60 per second.
    EXPECT_GE(lastGrownFrame, 18);
    EXPECT_LE(lastGrownFrame, 20);
    EXPECT_EQ(items[0]->transform().localScale(), base);
}

TEST_F(StackTest, DeliveringTwoWoodFromAMixedColumnTakesTheLowestAndReseatsTheRest) {
    // Bottom to top: wood, iron, wood, wood.
    auto items = SettledItems({0, 2, 0, 0});
    Carry(items);
    Seconds(1.5);
    engine::Transform& counter = Target({5.0f, 2.0f, -3.0f});

    DeliverLikeASite(counter, 2, 0, 0);
    EXPECT_FALSE(stack().collectActive);  // a non-empty delivery blocks pickups
    EXPECT_EQ(stack().collectionTrs.size(), 4u);  // nothing leaves before the next frame
    Frame();
    ASSERT_EQ(stack().collectionTrs.size(), 2u);
    EXPECT_TRUE(stack().collectionTrs[0] == items[1]);
    EXPECT_TRUE(stack().collectionTrs[1] == items[3]);
    EXPECT_TRUE(stack().collectActive);  // the empty plastic and iron deliveries finished
    // Each delivered item counts once for its source, as its flight starts (the second one frame later).
    EXPECT_EQ(StoredSettings::GetInt("L0env0"), 1);
    Frame();
    EXPECT_EQ(StoredSettings::GetInt("L0env2"), 1);
    EXPECT_EQ(StoredSettings::GetInt("L0env1"), 0);
    EXPECT_EQ(StoredSettings::GetInt("L0env3"), 0);

    Seconds(1.2);  // re-seating starts half a second after the call and takes a quarter
    EXPECT_NEAR(HeightAboveRoot(items[1]), 0.0f, 1e-4f);
    EXPECT_NEAR(HeightAboveRoot(items[3]), stack().stackStepOffset, 1e-4f);
    for (int i : {0, 2}) {
        ASSERT_TRUE(items[i]);
        EXPECT_FALSE(items[i]->gameObject().activeSelf());  // arrived and hidden
        EXPECT_NEAR(glm::length(items[i]->transform().position() - counter.position()), 0.0f, 1e-4f);
    }
    EXPECT_EQ(StoredSettings::GetInt("L0env0"), 1);
    EXPECT_TRUE(stack().carrying());  // two items are still carried

    Seconds(4.0 - 1.2 - 2.0 / 60.0 - 0.1);
    EXPECT_TRUE(items[0]);
    Seconds(0.2);
    EXPECT_FALSE(items[0]);  // destroyed four seconds after leaving the column
    EXPECT_FALSE(items[2]);
}

TEST_F(StackTest, AmountZeroRemovesNothingAndAllowsPickupsOneFrameLater) {
    auto items = SettledItems({0, 1});
    Carry(items);
    Seconds(1.0);
    stack().collectActive = false;
    engine::Transform& counter = Target({5.0f, 0.0f, 0.0f});
    stack().DropCollection(counter, CollectKind::Iron, 0);
    stack().DropCollection(counter, CollectKind::Wood, 0);
    EXPECT_FALSE(stack().collectActive);
    Frame();
    EXPECT_TRUE(stack().collectActive);
    Seconds(1.0);
    EXPECT_EQ(stack().collectionTrs.size(), 2u);
    for (const auto& item : items) EXPECT_TRUE(item->gameObject().activeSelf());
    EXPECT_EQ(StoredSettings::GetInt("L0env0"), 0);
}

TEST_F(StackTest, EmptyingByDeliveryClearsCarryingButDispersalKeepsIt) {
    struct Case {
        bool byDelivery;
        bool carryingAfter;
    };
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        carryingCalls.clear();
        auto items = SettledItems({0, 1});
        Carry(items);
        Seconds(1.0);
        if (c.byDelivery)
            DeliverLikeASite(Target({4.0f, 0.0f, 0.0f}), 1, 1, 0);
        else
            stack().DisperseCollected();
        Seconds(1.5);
        EXPECT_TRUE(stack().collectionTrs.empty());
        EXPECT_EQ(stack().carrying(), c.carryingAfter) << (c.byDelivery ? "delivery" : "dispersal");
        EXPECT_EQ(carryingCalls.back(), c.carryingAfter);
        stack().collectActive = true;
    }
}

TEST_F(StackTest, DispersalThrowsEveryItemOffAndTheySettleCollectableAgain) {
    auto items = SettledItems({0, 1, 2});
    Carry(items);
    Seconds(1.0);
    for (size_t i = 0; i < items.size(); ++i) StoredSettings::SetInt(StoredKeys::EnvironmentKey(0, int(i)), 4);

    stack().DisperseCollected();
    EXPECT_TRUE(stack().collectionTrs.empty());
    EXPECT_EQ(stack().currentStackCount, 0);
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_NE(items[i]->gameObject().GetComponent<engine::Rigidbody>(), nullptr);
        EXPECT_FALSE(items[i]->collectActive);
        EXPECT_EQ(StoredSettings::GetInt(StoredKeys::EnvironmentKey(0, int(i))), 0);
    }
    Seconds(0.8);
    for (const auto& item : items) {
        EXPECT_TRUE(item->collectActive);
        EXPECT_FLOAT_EQ(item->transform().position().y, ground->transform().position().y + 1.0f);
    }
}

TEST_F(StackTest, EveryNonEmptyKindDeliveredGivesOneTripleMediumPulse) {
    struct Case {
        int wood, plastic, iron;
        size_t pulses;
    };
    engine::haptics::RecordingHaptics haptics;
    engine::haptics::ScopedHapticsDevice useIt(haptics);
    scene().CreateObject("Vibrato").AddComponent<VibratoManager>();
    for (const Case c : {Case{0, 0, 0, 0}, Case{1, 0, 0, 3}, Case{1, 1, 0, 6}}) {
        auto items = SettledItems({0, 1, 2});
        Carry(items);
        Seconds(1.0);
        haptics.Clear();
        DeliverLikeASite(Target({4.0f, 0.0f, 0.0f}), c.wood, c.plastic, c.iron);
        Seconds(1.0);
        EXPECT_EQ(haptics.pulses().size(), c.pulses) << c.wood << " " << c.plastic << " " << c.iron;
        for (const auto& pulse : haptics.pulses()) EXPECT_EQ(pulse.amplitude, VibratoManager::kMediumAmplitude);
        stack().DisperseCollected();
        Seconds(1.0);
    }
}

}  // namespace
