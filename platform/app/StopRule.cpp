/*
 * Turns the command line's limits into an optional frame limit and an optional seconds limit,
 * which Reached compares with the run's progress; the first one met ends the run.
 */
#include "platform/app/StopRule.h"

#include "platform/app/CommandLine.h"

namespace engine {

StopRule::StopRule(const AppOptions& options, bool headless, std::optional<size_t> replayFrames)
    : secondsLimit_(options.seconds) {
    if (options.frames) frameLimit_ = *options.frames;
    // Defaults apply only while both limits are unset: a headless replay of 90 frames stops at 90,
    // not 600.
    if (!frameLimit_ && !secondsLimit_ && replayFrames) frameLimit_ = static_cast<int64_t>(*replayFrames);
    if (!frameLimit_ && !secondsLimit_ && headless) frameLimit_ = kDefaultHeadlessFrames;
}

bool StopRule::Reached(int64_t frames, double elapsedSeconds) const {
    if (frameLimit_ && frames >= *frameLimit_) return true;
    // The tolerance absorbs the rounding of many summed 1/60 s frames.
    return secondsLimit_ && elapsedSeconds >= *secondsLimit_ - 1e-9;
}

}  // namespace engine
