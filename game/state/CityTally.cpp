/*
 * Turns the stored numbers and the level's building count into two lines of text, skipping a text
 * that is not set.
 */
#include "game/state/CityTally.h"

#include <string>

#include "game/state/Globals.h"
#include "game/state/LevelManager.h"
#include "game/state/StoredSettings.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

void CityTally::OnEnable() {
    const int seconds = StoredSettings::GetInt(StoredKeys::LevelKey(StoredKeys::citySeconds));
    const int swallowed = StoredSettings::GetInt(StoredKeys::LevelKey(StoredKeys::citySwallowed));
    int buildings = 0;
    // Without a level list, or with an index outside it, the card shows 0 buildings.
    if (const LevelManager* l = levels.get();
        l && Globals::currentLevelIndex >= 0 && Globals::currentLevelIndex < static_cast<int>(l->level_set.size()))
        buildings = l->level_set[static_cast<size_t>(Globals::currentLevelIndex)].buildingCount;
    // Seconds below ten get a leading zero: 125 s gives 2 minutes and "5", shown as 2:05.
    const std::string secs = std::to_string(seconds % 60);
    if (engine::ui::Text* t = timeText.get())
        t->SetText("Built in " + std::to_string(seconds / 60) + ":" + (secs.size() < 2 ? "0" : "") + secs);
    if (engine::ui::Text* t = countText.get())
        t->SetText(std::to_string(swallowed) + " swallowed, " + std::to_string(buildings) + " buildings");
}
