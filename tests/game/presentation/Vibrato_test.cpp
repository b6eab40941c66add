#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/presentation/VibratoManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Wiring.h"
#include "platform/haptics/Haptics.h"
#include "platform/haptics/RecordingHaptics.h"
#include "support/EngineFixture.h"

namespace {

// Plain calls rather than member-function pointers: GCC 12's -fsanitize=vptr check of a call
// through a member pointer reads the object from a stack slot that only the virtual-function
// branch fills, and reports a sound call as one on a null or wild object.
using Pulse = void (*)(VibratoManager&);
void Light(VibratoManager& m) { m.LightVibration(); }
void Medium(VibratoManager& m) { m.MediumVibration(); }
void Heavy(VibratoManager& m) { m.HeavyVibration(); }

class VibratoTest : public testing_support::EngineFixture {
protected:
    VibratoTest() : scope(haptics) {
        manager = &scene().CreateObject("Vibrato").AddComponent<VibratoManager>();
        manager->frequency = 0.5f;
        Frame();
        haptics.Clear();
    }

    std::vector<int> Amplitudes() const {
        std::vector<int> out;
        for (const auto& p : haptics.pulses()) out.push_back(p.amplitude);
        return out;
    }

    engine::haptics::RecordingHaptics haptics;
    engine::haptics::ScopedHapticsDevice scope;
    VibratoManager* manager = nullptr;
};

TEST_F(VibratoTest, PublishesItselfAndClearsTheSlotWhenDestroyed) {
    EXPECT_EQ(VibratoManager::Instance, manager);
    engine::Destroy(manager->gameObject());
    Frame();
    EXPECT_EQ(VibratoManager::Instance, nullptr);
}

TEST_F(VibratoTest, EachStrengthPlaysItsPulseThatCancelsTheRunningOne) {
    manager->LightVibration();
    manager->MediumVibration();
    manager->HeavyVibration();
    EXPECT_EQ(Amplitudes(), (std::vector<int>{85, 170, 255}));
    for (const auto& p : haptics.pulses()) {
        EXPECT_EQ(p.durationMs, 70);
        EXPECT_TRUE(p.cancelPrevious);
    }
}

TEST_F(VibratoTest, CoolDownSilencesOnlyItsOwnStrengthForFrequencySeconds) {
    struct Case {
        Pulse first, second;
        bool secondPlays;
    };
    const Case cases[] = {
        {Heavy, Heavy, false},
        {Heavy, Light, true},
        {Light, Medium, true},
        {Medium, Medium, false},
    };
    for (const Case& c : cases) {
        haptics.Clear();
        c.first(*manager);
        c.second(*manager);  // same frame
        EXPECT_EQ(haptics.pulses().size(), c.secondPlays ? 2u : 1u);
        Seconds(0.6);  // every cool-down is over
    }
}

TEST_F(VibratoTest, StrengthIsFreeAgainInTheFrameItsWaitEnds) {
    const double startedAt = engine::Time::timeAsDouble();
    manager->HeavyVibration();
    EXPECT_FALSE(manager->heavyVibratoActive);
    // The flag comes back in the first frame whose time reaches start + 0.5 s.
    while (engine::Time::timeAsDouble() < startedAt + 0.5 - 1e-6) {
        EXPECT_FALSE(manager->heavyVibratoActive) << "at " << engine::Time::timeAsDouble();
        manager->HeavyVibration();
        Frame();
    }
    EXPECT_TRUE(manager->heavyVibratoActive);
    manager->HeavyVibration();
    ASSERT_EQ(haptics.pulses().size(), 2u);
    EXPECT_NEAR(haptics.pulses()[1].time - haptics.pulses()[0].time, 0.5, 1.0 / 60.0 + 1e-6);
}

TEST_F(VibratoTest, CoolDownDoesNotEndWhileTimeIsStopped) {
    manager->LightVibration();
    engine::Time::SetTimeScale(0.0f);
    Frames(120);
    manager->LightVibration();
    EXPECT_EQ(haptics.pulses().size(), 1u);
    EXPECT_FALSE(manager->lightVibratoActive);

    engine::Time::SetTimeScale(1.0f);
    Seconds(0.5);
    manager->LightVibration();
    EXPECT_EQ(haptics.pulses().size(), 2u);
}

TEST_F(VibratoTest, TriplePulseGivesThreeMediumPulsesAThirdOfASecondApartDespiteTheCoolDown) {
    manager->MediumVibration();
    haptics.Clear();
    ASSERT_FALSE(manager->mediumVibratoActive);

    const double startedAt = engine::Time::timeAsDouble();
    manager->MediumMultiVibration();
    EXPECT_EQ(haptics.pulses().size(), 1u);  // the first one at once
    Seconds(1.0);

    ASSERT_EQ(haptics.pulses().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const auto& p = haptics.pulses()[i];
        EXPECT_EQ(p.amplitude, 170);
        EXPECT_EQ(p.durationMs, 70);
        EXPECT_TRUE(p.cancelPrevious);
        // Each 0.33 s wait ends in the first frame at or after its time.
        EXPECT_GE(p.time - startedAt, 0.33 * i - 1e-6) << "pulse " << i;
        EXPECT_LT(p.time - startedAt, 0.33 * i + 1.0 / 60.0) << "pulse " << i;
    }
    EXPECT_EQ(scene().routines().activeCount(), 0u);  // ended 0.33 s after the third
}

TEST_F(VibratoTest, TriplePulseLeavesTheFlagsAlone) {
    manager->MediumMultiVibration();
    EXPECT_TRUE(manager->mediumVibratoActive);
    manager->MediumVibration();  // not blocked by the triple pulse
    EXPECT_EQ(haptics.pulses().size(), 2u);
    Seconds(0.55);
    EXPECT_TRUE(manager->mediumVibratoActive);  // its own cool-down ended; the triple pulse did not hold it
    EXPECT_EQ(haptics.pulses().size(), 3u);   // 0, 0.33 (triple) and the single one
}

TEST_F(VibratoTest, AFrequencyThatIsNoWaitIsAWiringMistakeAndGivesNoPulse) {
    for (const float bad : {std::nanf(""), -0.5f}) {
        manager->frequency = bad;
        try {
            manager->HeavyVibration();
            ADD_FAILURE() << bad << " was taken";
        } catch (const engine::WiringError& error) {
            EXPECT_NE(std::string(error.what()).find("VibratoManager on 'Vibrato': frequency"), std::string::npos)
                << error.what();
        }
    }
    EXPECT_TRUE(haptics.pulses().empty());
    EXPECT_TRUE(manager->heavyVibratoActive) << "the strength is not held by a wait that never ends";
}

}  // namespace
