#pragma once
// Keeps a windowed run at the target frame rate: after a frame, sleeps until one frame period
// has passed since the frame began. A frame that already took longer is not waited for, and
// the late time is not made up later (no burst of catch-up frames).
#include <chrono>

namespace engine {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // `targetFrameRate` <= 0 means as fast as possible: returns at once.
    void Wait(Clock::time_point frameStart, int targetFrameRate) const;

    // How long to sleep for a frame that began at `frameStart`, at `now` (zero when late or
    // unpaced).
    static Clock::duration SleepFor(Clock::time_point frameStart, Clock::time_point now, int targetFrameRate);
};

}  // namespace engine
