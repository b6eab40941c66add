/*
 * Picks the level to play from two stored values, the number shown and the position in the list,
 * and copies that level's template into the scene. levelInit sets LevelCount first because
 * levelLoad checks the position against it. ForgetLevelKeys stands apart and works on the save
 * alone.
 */
#include "game/state/LevelManager.h"

#include <string>

#include "game/state/Globals.h"
#include "game/state/StoredSettings.h"
#include "platform/core/Scene.h"
#include "platform/core/Warning.h"
#include "platform/store/KeyValueStore.h"

int LevelPositionFor(int storedPosition, int levelCount, bool report) {
    // With three levels, positions 0 to 2 pass, while 3 or -1 gives 0.
    if (storedPosition >= 0 && storedPosition < levelCount) return storedPosition;
    if (report)
        engine::Warn("stored level position " + std::to_string(storedPosition) + " is outside the level list (" +
                     std::to_string(levelCount) + " levels); playing the first level");
    return 0;
}

void ForgetLevelKeys(const LevelScriptable& level) {
    std::vector<std::string> keys = level.siteKeys;
    // Keys are gathered before any is written, so the store does not change during this walk.
    for (const auto& [key, value] : StoredSettings::Store().All())
        if (value != 0 && StoredKeys::IsLevelKey(key, level.keyPrefix)) keys.push_back(key);
    for (const std::string& key : keys)
        if (StoredSettings::GetInt(key) != 0) StoredSettings::SetInt(key, 0);
}

void LevelManager::levelInit() {
    Globals::LevelCount = static_cast<int32_t>(level_set.size());
    // With an empty list even the fallback position 0 would index past the end of level_set.
    if (Globals::LevelCount > 0) levelLoad();
}

void LevelManager::levelLoad() {
    int32_t storedNumber = StoredSettings::GetInt(StoredKeys::levelIndex);
    // The game stores numbers from 1; a lower one (an edited save) plays as level 1.
    if (storedNumber < 0) {
        engine::Warn("stored level number " + std::to_string(storedNumber) + " is below 1; playing as level 1");
        // Corrected in memory only; the stored number stays negative.
        storedNumber = 1;
    }
    if (storedNumber != 0) {
        Globals::currentLevel = storedNumber;
        if (TextLabel* label = levelText.get()) SetLabelText(*label, std::to_string(Globals::currentLevel));
    } else {
        // A stored 0 means no number yet, so the one in play is written.
        StoredSettings::SetInt(StoredKeys::levelIndex, Globals::currentLevel);
    }
    int32_t storedPosition = StoredSettings::GetInt(StoredKeys::level);
    if (storedPosition != 0) Globals::currentLevelIndex = storedPosition;
    // The stored key is left as it is.
    Globals::currentLevelIndex = LevelPositionFor(Globals::currentLevelIndex, Globals::LevelCount, true);
    const LevelScriptable& level = level_set[static_cast<size_t>(Globals::currentLevelIndex)];
    if (!level._levelPrefab()) return;
    loadedLevel = &scene().Instantiate(level._levelPrefab(), transform().position(), glm::quat(1, 0, 0, 0), nullptr);
}
