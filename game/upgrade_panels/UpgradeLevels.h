#pragma once
// What both upgrade panels do with one upgrade: show its button, enable it while affordable, and
// buy its next level (price through the money entry, the new level stored in the same frame, so
// the save holds both or neither).
#include <cstdint>
#include <string_view>

#include "game/state/GameManager.h"
#include "game/state/Globals.h"
#include "game/state/StoredSettings.h"
#include "game/upgrade_panels/UpgradeButton.h"
#include "platform/core/Object.h"

namespace upgrade_levels {

// "Lv. " and the price with the value change, or "Max. " at the last level.
template <class Table>
void ShowButton(const engine::Ref<UpgradeButton>& ref, const Table& table, int32_t level) {
    UpgradeButton* button = ref.get();
    if (!button) return;
    const int32_t L = table.Clamp(level);
    const auto at = [&](int32_t l) { return static_cast<float>(table.values[static_cast<size_t>(l)]); };
    if (L < table.lastLevel()) {
        button->TextInit(L, table.cost[static_cast<size_t>(L + 1)]);
        button->UpgradeValueTextInit(at(L), at(L + 1));
    } else {
        button->FullLevel();
        button->UpgradeValueFull(at(L));
    }
}

template <class Table>
void EnableButton(const engine::Ref<UpgradeButton>& ref, const Table& table, int32_t level) {
    if (UpgradeButton* button = ref.get()) button->SetButtonEnabled(table.IsAffordable(level, Globals::moneyAmount));
}

// Raises `level` by one when it is below the last level and affordable; false when nothing was bought.
template <class Table>
bool Buy(const Table& table, int32_t& level, std::string_view key) {
    const int32_t L = table.Clamp(level);
    if (L >= table.lastLevel()) return false;
    const int32_t price = table.cost[static_cast<size_t>(L + 1)];
    if (Globals::moneyAmount < price) return false;
    if (GameManager::Instance) GameManager::Instance->MoneyUpdate(-price);
    level = L + 1;
    StoredSettings::SetInt(key, level);
    return true;
}

}  // namespace upgrade_levels
