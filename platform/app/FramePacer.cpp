#include "platform/app/FramePacer.h"

#include <thread>

namespace engine {

FramePacer::Clock::duration FramePacer::SleepFor(Clock::time_point frameStart, Clock::time_point now,
                                                 int targetFrameRate) {
    if (targetFrameRate <= 0) return Clock::duration::zero();
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / targetFrameRate));
    const auto due = frameStart + period;
    return now >= due ? Clock::duration::zero() : due - now;
}

void FramePacer::Wait(Clock::time_point frameStart, int targetFrameRate) const {
    const auto sleep = SleepFor(frameStart, Clock::now(), targetFrameRate);
    if (sleep > Clock::duration::zero()) std::this_thread::sleep_for(sleep);
}

}  // namespace engine
