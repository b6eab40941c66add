#pragma once
// "The latest run wins": a routine started again tells its older runs to stop.
//
//   co_await roll_.Take();              // older runs that are counting stop at their next check
//   while (roll_.Held()) { ...; co_await NextFrame(); }
//
// Timings a caller can rely on:
// - `Take()` clears the hold at once, waits two frames, then holds again; a run past its own
//   `Take()` sees the cleared hold at its next check within those two frames.
// - `Stop()` clears the hold with no run taking it again.
// - A run still inside its own `Take()` is not stopped by a newer one: it takes the hold again
//   and runs alongside.
#include "platform/core/Routine.h"

namespace engine {

class LatestWins {
public:
    Routine Take();
    bool Held() const { return held_; }
    // Tells every run past its `Take()` to stop, without starting a new one.
    void Stop() { held_ = false; }

private:
    bool held_ = false;
};

}  // namespace engine
