#pragma once
// When a run's periodic screenshots are due: every `every` seconds of unscaled engine time
// since the run began, the first at `every` (not at 0).
//
// At most one screenshot per frame whatever the clock says: a frame that jumps past several
// due times (a long frame, an interval shorter than a frame) takes one, and the next is due at
// the first multiple of `every` after that frame's time. Each check costs the same whatever
// the interval and the time.
namespace engine {

class ScreenshotClock {
public:
    // `every` <= 0 (or not a number): never due.
    explicit ScreenshotClock(double every);

    // Call once per frame, after it was drawn, with the unscaled seconds since the run began.
    bool Due(double elapsedSeconds);
    // Whether Due would say yes at that time, without taking the screenshot's turn.
    bool IsDue(double elapsedSeconds) const;

private:
    double every_ = 0.0;
    double next_ = 0.0;
};

}  // namespace engine
