// When periodic screenshots are due: on the interval, never twice in a frame, and in constant
// time whatever the interval or the frame's length.
#include <gtest/gtest.h>

#include <vector>

#include "platform/app/ScreenshotClock.h"

using engine::ScreenshotClock;

namespace {

// The frames (1-based) at which the clock says "due" over `frames` frames of `frameSeconds`.
std::vector<int> DueFrames(double every, double frameSeconds, int frames) {
    ScreenshotClock clock(every);
    std::vector<int> due;
    double elapsed = 0.0;
    for (int frame = 1; frame <= frames; ++frame) {
        elapsed += frameSeconds;  // summed like the engine's unscaled time
        if (clock.Due(elapsed)) due.push_back(frame);
    }
    return due;
}

TEST(ScreenshotClock, DueOnTheIntervalAndAtMostOnceAFrame) {
    struct Case {
        const char* name;
        double every, frameSeconds;
        int frames;
        std::vector<int> due;
    } cases[] = {
        {"every half second of 1/60 s frames", 0.5, 1.0 / 60.0, 95, {30, 60, 90}},
        {"every frame", 1.0 / 60.0, 1.0 / 60.0, 4, {1, 2, 3, 4}},
        {"an interval far below a frame", 1e-12, 1.0 / 60.0, 3, {1, 2, 3}},
        {"an interval at the bottom of the doubles", 1e-300, 1.0 / 60.0, 3, {1, 2, 3}},
        {"frames longer than the interval", 0.1, 0.25, 4, {1, 2, 3, 4}},
        {"never", 0.0, 1.0 / 60.0, 120, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(DueFrames(c.every, c.frameSeconds, c.frames), c.due) << c.name;
}

TEST(ScreenshotClock, AFrameThatJumpsFarAheadTakesOneAndTheNextIsDueOnTheGrid) {
    ScreenshotClock clock(1.0);
    EXPECT_TRUE(clock.Due(1e308));  // one, and no loop over the due times it jumped past
    EXPECT_FALSE(clock.Due(1e308));

    ScreenshotClock grid(1.0);
    EXPECT_TRUE(grid.Due(3.7));
    EXPECT_FALSE(grid.Due(3.99));
    EXPECT_TRUE(grid.Due(4.0));
}

}  // namespace
