#include "platform/app/ScreenshotClock.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {
// Summed 1/60 s frames land a hair before a due time that is a whole multiple of them.
constexpr double kTolerance = 1e-9;
}  // namespace

ScreenshotClock::ScreenshotClock(double every) : every_(every > 0.0 ? every : 0.0), next_(every_) {}

bool ScreenshotClock::IsDue(double elapsedSeconds) const {
    return every_ > 0.0 && elapsedSeconds + kTolerance >= next_;
}

bool ScreenshotClock::Due(double elapsedSeconds) {
    if (!IsDue(elapsedSeconds)) return false;
    const double now = elapsedSeconds + kTolerance;
    const double following = (std::floor(now / every_) + 1.0) * every_;
    // Rounding (a tiny interval, a huge time) may not move past `now`; the next double does.
    next_ = std::max(following, std::nextafter(now, std::numeric_limits<double>::infinity()));
    return true;
}

}  // namespace engine
