/*
 * Puts the process-wide state back to its start values. The level number restarts at 1 and the
 * list position at 0; values in the store are not touched.
 */
#include "game/state/Globals.h"

#include "game/state/ProgressCounters.h"
#include "game/state/StoredSettings.h"

void Globals::Reset() {
    currentLevel = 1;
    currentLevelIndex = 0;
    LevelCount = 0;
    moneyAmount = 0;
    holeRadiusLevel = 0;
    holeSpeedLevel = 0;
    holeTimeLevel = 0;
    magnetRadiusLevel = 0;
    characterSpeedLevel = 0;
    stackCapacityLevel = 0;
    maxBuildLevel = 0;
    holeLevel = 0;
    collectCounter = 0;
    stackActive = false;
    StoredKeys::SetLevelPrefix("");
    ProgressCounters::Reset();
}
