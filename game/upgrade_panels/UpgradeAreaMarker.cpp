/*
 * Shows or hides an icon each frame from the money and levels in Globals and the flags of the
 * upgrade area, with visited_ as the memory between frames.
 */
#include "game/upgrade_panels/UpgradeAreaMarker.h"

#include "game/state/Globals.h"
#include "game/upgrades/CharacterUpgradeSettings.h"
#include "game/upgrade_panels/UpgradeAreaCharacter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Wiring.h"

void UpgradeAreaMarker::Awake() {
    engine::RequireSet(*this, tables, "tables");
    engine::RequireSet(*this, area.get(), "area");
    engine::RequireSet(*this, icon.get(), "icon");
}

bool UpgradeAreaMarker::AnyAffordable() const {
    const int32_t money = Globals::moneyAmount;
    return tables->magnetRadius.IsAffordable(Globals::magnetRadiusLevel, money) ||
           tables->characterSpeed.IsAffordable(Globals::characterSpeedLevel, money) ||
           tables->stackCapacity.IsAffordable(Globals::stackCapacityLevel, money);
}

void UpgradeAreaMarker::LateUpdate() {
    const UpgradeAreaCharacter* a = area.get();
    const bool affordable = AnyAffordable();
    // More money alone does not bring the icon back after a visit: the total must first fall below
    // every next price.
    if (!affordable) visited_ = false;
    else if (a && (a->upgradeOpenActive || a->opened)) visited_ = true;
    shown_ = affordable && !visited_;
    // Compares with the icon's real state, so SetActive is called only on a difference.
    if (engine::GameObject* i = icon.get(); i && i->activeSelf() != shown_) i->SetActive(shown_);
}
