/*
 * Drives the haptic devices through the two calls a game makes, Vibrate and LightImpact. The
 * recording device keeps each accepted request as a pulse stamped with frame and time, and the
 * tests read that list back; this is why some of them need the engine fixture to step frames. The
 * selection test goes through the shared current device instead, which outlives a test and must be
 * reset by it. The SDL device is tested only where no rumble hardware is found.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Time.h"
#include "platform/haptics/Haptics.h"
#include "platform/haptics/RecordingHaptics.h"
#include "platform/haptics/SdlHaptics.h"
#include "support/EngineFixture.h"

using engine::haptics::HapticKind;
using engine::haptics::RecordingHaptics;

namespace {

struct BadVibration {
    int durationMs;
    int amplitude;
    const char* mentions;
};

class HapticsTest : public testing_support::EngineFixture {};

TEST_F(HapticsTest, RecordsEachRequestWithFrameTimeAndKind) {
    RecordingHaptics device;
    Frames(3);
    // Read in the same frame as the requests below, so the recorded time has to match it.
    const double askedAt = engine::Time::timeAsDouble();
    device.Vibrate(70, 255, true);
    device.Vibrate(0, 0, false);  // the limits themselves are valid
    Frames(2);
    device.LightImpact();

    ASSERT_EQ(device.pulses().size(), 3u);
    const auto& first = device.pulses()[0];
    EXPECT_EQ(first.kind, HapticKind::Vibration);
    EXPECT_EQ(first.frame, 3);
    EXPECT_DOUBLE_EQ(first.time, askedAt);
    EXPECT_EQ(first.durationMs, 70);
    EXPECT_EQ(first.amplitude, 255);
    EXPECT_TRUE(first.cancelPrevious);
    EXPECT_FALSE(device.pulses()[1].cancelPrevious);

    const auto& tap = device.pulses()[2];
    EXPECT_EQ(tap.kind, HapticKind::LightImpact);
    // The 3 frames before the vibrations plus the 2 after them.
    EXPECT_EQ(tap.frame, 5);
    EXPECT_EQ(tap.durationMs, engine::haptics::kLightImpactMs);
    EXPECT_FALSE(tap.cancelPrevious);
}

TEST_F(HapticsTest, RejectsBadVibrationsWithAMessageNamingTheValue) {
    RecordingHaptics device;
    for (const BadVibration& bad : {BadVibration{-1, 100, "-1 ms"}, BadVibration{70, 256, "256"},
                                    BadVibration{70, -5, "-5"}}) {
        try {
            device.Vibrate(bad.durationMs, bad.amplitude, true);
            ADD_FAILURE() << "accepted " << bad.durationMs << " ms at " << bad.amplitude;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(bad.mentions), std::string::npos) << e.what();
        }
    }
    // Arguments are checked before anything is recorded, so a refused request leaves no pulse.
    EXPECT_TRUE(device.pulses().empty());
}

TEST(RecordingHapticsTest, KeepsTheNewestEntriesUpToItsCapacity) {
    RecordingHaptics device(2);
    // With room for 2, the third request pushes out amplitude 10 and leaves 20 and 30, while
    // totalCount still counts all 3.
    for (int amplitude : {10, 20, 30}) device.Vibrate(70, amplitude, true);
    ASSERT_EQ(device.pulses().size(), 2u);
    EXPECT_EQ(device.pulses().front().amplitude, 20);
    EXPECT_EQ(device.totalCount(), 3u);
    device.Clear();
    EXPECT_TRUE(device.pulses().empty());
    EXPECT_EQ(device.totalCount(), 0u);
    EXPECT_THROW(RecordingHaptics(0), std::invalid_argument);
}

TEST(HapticsSelectionTest, ScopedDeviceIsCurrentAndThePreviousOneComesBack) {
    RecordingHaptics outer, inner;
    engine::haptics::SetCurrent(&outer);
    {
        engine::haptics::ScopedHapticsDevice scope(inner);
        engine::haptics::Current().Vibrate(70, 85, true);
    }
    engine::haptics::Current().LightImpact();
    // outer is a local, so the shared pointer must let go of it before the test returns.
    engine::haptics::SetCurrent(nullptr);

    EXPECT_EQ(inner.pulses().size(), 1u);
    ASSERT_EQ(outer.pulses().size(), 1u);
    EXPECT_EQ(outer.pulses()[0].kind, HapticKind::LightImpact);
    EXPECT_NE(&engine::haptics::Current(), &outer);  // back to the default device
}

// On a machine without a controller every call must quietly do nothing.
TEST(SdlHapticsTest, RunsWithoutADevice) {
    engine::haptics::SdlHaptics device;
    if (device.hasDevice()) GTEST_SKIP() << "a rumble device is plugged in";
    device.Vibrate(70, 170, true);
    device.Vibrate(70, 85, false);
    device.LightImpact();
    EXPECT_FALSE(device.hasDevice());
    // Bad arguments throw even when there is no device to drive.
    EXPECT_THROW(device.Vibrate(70, 300, true), std::invalid_argument);
}

}  // namespace
