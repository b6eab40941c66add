#pragma once
// A change over time, written once: each frame a count grows by the frame's scaled deltaTime at
// a pace, `apply` gets it, and the routine waits a frame.
//
//   co_await TimedChange(ChangePace::Over(0.5f), [&](float f) { SetScale(a + (b - a) * f); });
//   co_await TimedCount(ChangePace::PerSecond(5.0f), 0.0f, pi, [&](float p) { Bob(std::sin(p)); });
//
// `TimedChange` is the 0→1 fraction, clamped; `TimedCount` is a count in the caller's own units
// (seconds, a phase, a scale), from a start to a limit, handed over as it stands.
//
// Timings a caller can rely on:
// - The first `apply` runs inside the call (the starting frame), already one step in.
// - `TimedChange`'s last `apply` gets exactly 1, and only the last one does; `TimedCount`'s last
//   `apply` gets the first count at or past the limit, unclamped.
// - The routine ends one frame after the last `apply`, so code after the co_await runs in the
//   frame after the final value was applied.
// - The time is scaled: at time scale 0 the change stands still.
// - With `keepGoing`, it is asked before each step; once false, the change ends at once, without
//   another `apply`.
#include <functional>

#include "platform/core/Routine.h"

namespace engine {

// How fast the count grows: over a length of time (`dt / seconds`), or at a rate
// (`perSecond * dt`; a negative rate counts down). The two round differently, so each caller
// keeps the form its numbers were tuned in.
class ChangePace {
public:
    static ChangePace Over(float seconds) { return ChangePace(seconds, 0.0f); }
    static ChangePace PerSecond(float perSecond) { return ChangePace(0.0f, perSecond); }
    float Step(float deltaTime) const { return seconds_ > 0.0f ? deltaTime / seconds_ : perSecond_ * deltaTime; }

private:
    ChangePace(float seconds, float perSecond) : seconds_(seconds), perSecond_(perSecond) {}
    float seconds_;
    float perSecond_;
};

Routine TimedChange(ChangePace pace, std::function<void(float)> apply,
                    std::function<bool()> keepGoing = nullptr);

// Counts from `from` towards `to` (down when `to` is below `from`); ends once the count has
// reached `to`.
Routine TimedCount(ChangePace pace, float from, float to, std::function<void(float)> apply,
                   std::function<bool()> keepGoing = nullptr);

}  // namespace engine
