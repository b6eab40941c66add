#pragma once
// A plain copy of the three character upgrade tables (magnet radius, move speed, stack
// capacity), read at their levels in Globals.
//
// Transitional: the carrying code itself reads the upgrade asset, CharacterUpgradeSettings
// (game/upgrades), through the pointer the player controller holds; AttachCarrying takes that.
// This copy stays only while scene data still fills one, and can go once nothing does.
#include <cstdint>
#include <vector>

struct CharacterTables {
    std::vector<float> magnetRadius{1.0f};
    std::vector<float> characterSpeed{5.0f};
    std::vector<int32_t> stackCapacity{10};
};

// values[level] of each table at the current level in Globals (magnetRadiusLevel,
// characterSpeedLevel, stackCapacityLevel). A level outside the table (a save from a longer
// table) reads the nearest end; an empty table reads 1, 0 and 0.
float CurrentMagnetRadius(const CharacterTables& tables);
float CurrentCharacterSpeed(const CharacterTables& tables);
int32_t CurrentStackCapacity(const CharacterTables& tables);
