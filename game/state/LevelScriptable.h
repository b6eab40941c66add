#pragma once
// One level of the level list: its number (kept for the designers, nothing reads it) and the
// template the level manager copies into the scene.
#include "platform/core/Prefab.h"

struct LevelScriptable {
    float levelIndex = 0.0f;
    engine::Prefab levelPrefab;

    float _levelIndex() const { return levelIndex; }
    const engine::Prefab& _levelPrefab() const { return levelPrefab; }
};
