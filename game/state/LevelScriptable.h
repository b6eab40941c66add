#pragma once
// One level of the level list: its number (kept for the designers, nothing reads it), the
// template the level manager copies into the scene (the backdrop), and the keys the level keeps
// in the save: its key prefix and its sites' stored keys.
#include <string>
#include <vector>

#include "platform/core/Prefab.h"

struct LevelScriptable {
    float levelIndex = 0.0f;
    engine::Prefab levelPrefab;
    std::string keyPrefix;              // "" for the first level, "<name>." for the others
    std::vector<std::string> siteKeys;  // every stored key of the level's sites, prefix included
    int buildingCount = 0;              // the sites of all its sale areas

    float _levelIndex() const { return levelIndex; }
    const engine::Prefab& _levelPrefab() const { return levelPrefab; }
};

// The position in the list that a stored "level" reads as: a position outside the list (the list
// was shortened, or the save was edited) plays the first level. `report` tells it in one line.
int LevelPositionFor(int storedPosition, int levelCount, bool report);

// Sets every stored key of the level to 0 (absent): its sites, sale level, environment objects
// and tally. Keys of other levels and the fixed keys are left alone.
void ForgetLevelKeys(const LevelScriptable& level);
