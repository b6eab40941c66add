#pragma once
// The counters of the game's progress that no stored key holds, for the state summary and the
// end-of-run tally. They count in this process only (a relaunch starts them at 0) and are never
// stored. Globals::Reset clears them with the rest of the process's state (PacingLog included).
#include <cstdint>

struct ProgressCounters {
    // The sum of every positive change of the money total (payouts, banknotes, landings, the
    // developer key), as the money entry applied it.
    static inline int64_t moneyEarned = 0;
    // Hole countdowns started (HoleTimer::runsStarted, the state summary's holeRuns).
    static inline int holeRunsStarted = 0;
    // Objects that landed through the hole (Environments::swallowedCount, the summary's
    // objectsSwallowed).
    static inline int objectsSwallowed = 0;

    // Every counter back to 0 and the pacing log emptied.
    static void Reset();
};
