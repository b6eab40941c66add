/*
 * Zeroes the counters and empties the pacing log with them.
 */
#include "game/state/ProgressCounters.h"

#include "game/state/PacingLog.h"

void ProgressCounters::Reset() {
    moneyEarned = 0;
    holeRunsStarted = 0;
    objectsSwallowed = 0;
    PacingLog::Reset();
}
