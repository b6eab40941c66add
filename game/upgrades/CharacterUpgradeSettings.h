#pragma once
// The character's three upgrades: magnet radius, move speed and stack capacity. Each is read at
// its level in Globals (magnetRadiusLevel, characterSpeedLevel, stackCapacityLevel).
#include <cstdint>
#include <string_view>

#include "game/upgrades/UpgradeTable.h"

struct CharacterUpgradeSettings {
    static constexpr std::string_view magnetLabel = "       MAGNET RADIUS";
    static constexpr std::string_view speedLabel = "       CHARACTER SPEED";
    static constexpr std::string_view capacityLabel = "       STACK CAPACITY";

    UpgradeTable<float> magnetRadius{{1.0f}, {0}};
    UpgradeTable<float> characterSpeed{{5.0f}, {0}};
    UpgradeTable<int32_t> stackCapacity{{10}, {0}};

    // The values at the current levels in Globals (clamped into each table).
    float CurrentMagnetRadius() const;
    float CurrentCharacterSpeed() const;
    int32_t CurrentStackCapacity() const;
};
