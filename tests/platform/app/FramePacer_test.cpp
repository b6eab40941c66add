// Frame pacing on a steady timeline, driven with a made-up clock.
#include <gtest/gtest.h>

#include "platform/app/FramePacer.h"

using namespace engine;
using namespace std::chrono;

namespace {

using Clock = FramePacer::Clock;

TEST(FramePacer, FramesAreDueOnePeriodApartAndOversleepDoesNotAddUp) {
    FramePacer pacer;
    const Clock::time_point t0{};
    const auto period = duration_cast<Clock::duration>(duration<double>(1.0 / 60.0));
    // Every frame takes 5 ms of work, and every sleep wakes 0.3 ms late.
    Clock::time_point now = t0 + milliseconds(5);
    Clock::time_point frameStart = t0;
    for (int frame = 1; frame <= 600; ++frame) {
        auto sleep = pacer.Next(now, 60);
        if (frame == 1) {
            EXPECT_EQ(sleep, period);  // the timeline starts at the first frame's end
        }
        frameStart = now + sleep + microseconds(300);
        now = frameStart + milliseconds(5);
    }
    // 600 frames at 60 fps: 10 s, give or take the last oversleep (not 600 of them).
    const double seconds = duration<double>(frameStart - t0).count();
    EXPECT_NEAR(seconds, 10.0 + 0.005, 0.001);
}

TEST(FramePacer, LateFrameRestartsTheTimelineWithoutABurst) {
    FramePacer pacer;
    Clock::time_point now{};
    const auto period = duration_cast<Clock::duration>(duration<double>(1.0 / 60.0));
    pacer.Next(now, 60);
    now += milliseconds(100);              // a hitch of several frames
    EXPECT_EQ(pacer.Next(now, 60), Clock::duration::zero());
    now += milliseconds(2);                // the next frame is quick: it waits a whole period
    EXPECT_EQ(pacer.Next(now, 60), period - milliseconds(2));
}

TEST(FramePacer, UnpacedRateNeverWaits) {
    FramePacer pacer;
    Clock::time_point now{};
    EXPECT_EQ(pacer.Next(now, -1), Clock::duration::zero());
    EXPECT_EQ(pacer.Next(now, 0), Clock::duration::zero());
}

}  // namespace
