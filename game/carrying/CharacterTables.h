#pragma once
// The three character upgrade tables the carrying code reads: magnet radius (the magnet's
// scale), move speed (how fast the carried column trails) and stack capacity (the most items
// carried). Each is read at its level in Globals.
//
// This is the seam to the upgrade tables' own settings asset: the carrying code reads values
// only through CharacterTables and the three readers below.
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
