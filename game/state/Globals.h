#pragma once
// The game's shared static state. It lives as long as the process: reloading the scene keeps
// every value; fields mirrored from stored keys are read again by their owners after a reload.
#include <cstdint>

struct Globals {
    static inline int32_t currentLevel = 1;       // level number shown to the player, from 1
    static inline int32_t currentLevelIndex = 0;  // position in the level list, from 0
    static inline int32_t LevelCount = 0;         // entries in the level list
    static inline int32_t moneyAmount = 0;
    static inline int32_t holeRadiusLevel = 0;    // holeLevel / 3
    static inline int32_t holeSpeedLevel = 0;
    static inline int32_t holeTimeLevel = 0;
    static inline int32_t magnetRadiusLevel = 0;
    static inline int32_t characterSpeedLevel = 0;
    static inline int32_t stackCapacityLevel = 0;
    static inline int32_t maxBuildLevel = 0;      // highest building level risen in this process
    static inline int32_t holeLevel = 0;          // hole radius upgrade level
    static inline int32_t collectCounter = 0;     // item slots read from the drop patterns so far
    static inline bool stackActive = false;       // the character may pick items up

    // The one reset of the process's state: these fields back to their start values, the first
    // level's key prefix, the progress counters and the pacing log (tests; a process starts with
    // them).
    static void Reset();
};
