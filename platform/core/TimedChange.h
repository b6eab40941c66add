#pragma once
// A 0→1 change over time, written once: each frame the fraction grows by the frame's scaled
// deltaTime over the pace, `apply` gets it clamped to [0, 1], and the routine waits a frame.
//
//   co_await TimedChange(ChangePace::Over(0.5f), [&](float f) { SetScale(a + (b - a) * f); });
//
// Timings a caller can rely on:
// - The first `apply` runs inside the call (the starting frame), already one step in.
// - The last `apply` gets exactly 1; the routine ends one frame after it, so code after the
//   co_await runs in the frame after the final value was applied.
// - The time is scaled: at time scale 0 the change stands still.
// - With `keepGoing`, it is asked before each step; once false, the change ends at once, without
//   another `apply`.
#include <functional>

#include "platform/core/Routine.h"

namespace engine {

// How fast the fraction grows: over a length of time (`dt / seconds`), or at a rate
// (`perSecond * dt`). The two round differently, so each caller keeps the form its numbers
// were tuned in.
class ChangePace {
public:
    static ChangePace Over(float seconds) { return ChangePace(seconds, 0.0f); }
    static ChangePace PerSecond(float fractionPerSecond) { return ChangePace(0.0f, fractionPerSecond); }
    float Step(float deltaTime) const { return seconds_ > 0.0f ? deltaTime / seconds_ : perSecond_ * deltaTime; }

private:
    ChangePace(float seconds, float perSecond) : seconds_(seconds), perSecond_(perSecond) {}
    float seconds_;
    float perSecond_;
};

Routine TimedChange(ChangePace pace, std::function<void(float)> apply,
                    std::function<bool()> keepGoing = nullptr);

}  // namespace engine
