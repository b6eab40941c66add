#pragma once
// Counters of the game's progress that no stored key holds, for the state summary. They count in
// this process only (a relaunch starts them at 0) and are never stored.
#include <cstdint>

struct ProgressCounters {
    // The sum of every positive change of the money total (payouts, banknotes, landings, the
    // developer key), as the money entry applied it.
    static inline int64_t moneyEarned = 0;

    static void Reset() { moneyEarned = 0; }
};
