#pragma once
// Keeps a windowed run at the target frame rate. Frames are due on a steady timeline, one period
// apart, so the small oversleep of each wait does not add up (60 fps stays 60.0, not 59.7).
// A frame that ends after its successor was due is not caught up: the timeline restarts from
// now, so a hitch never turns into a burst of short frames.
#include <chrono>

namespace engine {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // Sleeps until the next frame is due. `targetFrameRate` <= 0: as fast as possible.
    void Wait(int targetFrameRate);

    // The bookkeeping of Wait without the sleep: how long to wait at `now` for the next frame
    // (zero when it is already due or the rate is unpaced), advancing the timeline.
    Clock::duration Next(Clock::time_point now, int targetFrameRate);

private:
    Clock::time_point due_{};
    bool started_ = false;
};

}  // namespace engine
