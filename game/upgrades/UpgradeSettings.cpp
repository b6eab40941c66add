/*
 * Looks up each upgrade's table at its level in Globals on every call. Nothing is cached, so a
 * level change shows at the next read.
 */
#include "game/state/Globals.h"
#include "game/upgrades/CharacterUpgradeSettings.h"
#include "game/upgrades/HoleUpgradeSettings.h"

float CharacterUpgradeSettings::CurrentMagnetRadius() const { return magnetRadius.ValueAt(Globals::magnetRadiusLevel); }
float CharacterUpgradeSettings::CurrentCharacterSpeed() const {
    return characterSpeed.ValueAt(Globals::characterSpeedLevel);
}
int32_t CharacterUpgradeSettings::CurrentStackCapacity() const {
    return stackCapacity.ValueAt(Globals::stackCapacityLevel);
}

float HoleUpgradeSettings::CurrentHoleRadius() const { return holeRadius.ValueAt(Globals::holeLevel); }
float HoleUpgradeSettings::CurrentHoleSpeed() const { return holeSpeed.ValueAt(Globals::holeSpeedLevel); }
int32_t HoleUpgradeSettings::CurrentHoleTime() const { return holeTime.ValueAt(Globals::holeTimeLevel); }

// The test is needed because division truncates toward zero: -4 / 3 would give -1. The level is
// not clamped to the radius table.
int32_t HoleRadiusTier(int32_t holeLevel) { return holeLevel < 0 ? 0 : holeLevel / 3; }
