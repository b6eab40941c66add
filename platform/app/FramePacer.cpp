#include "platform/app/FramePacer.h"

#include <thread>

namespace engine {

FramePacer::Clock::duration FramePacer::Next(Clock::time_point now, int targetFrameRate) {
    if (targetFrameRate <= 0) {
        started_ = false;  // pacing that resumes later starts a fresh timeline
        return Clock::duration::zero();
    }
    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / targetFrameRate));
    if (!started_) {
        started_ = true;
        due_ = now;
    }
    due_ += period;
    if (due_ <= now) {  // late: start again from now, do not catch up
        due_ = now;
        return Clock::duration::zero();
    }
    return due_ - now;
}

void FramePacer::Wait(int targetFrameRate) {
    const auto sleep = Next(Clock::now(), targetFrameRate);
    if (sleep > Clock::duration::zero()) std::this_thread::sleep_for(sleep);
}

}  // namespace engine
