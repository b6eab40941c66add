/*
 * Reads the current value of each character upgrade, pairing a table with its level in Globals and
 * a fallback for an empty table.
 */
#include "game/carrying/CharacterTables.h"

#include <algorithm>

#include "game/state/Globals.h"

namespace {

// values[level], with the level held to the table's range.
template <class T>
T At(const std::vector<T>& values, int level, T whenEmpty) {
    if (values.empty()) return whenEmpty;
    // With three values, level -1 reads index 0 and level 7 reads index 2.
    const int last = static_cast<int>(values.size()) - 1;
    return values[static_cast<size_t>(std::clamp(level, 0, last))];
}

}  // namespace

float CurrentMagnetRadius(const CharacterTables& tables) {
    return At(tables.magnetRadius, Globals::magnetRadiusLevel, 1.0f);
}

float CurrentCharacterSpeed(const CharacterTables& tables) {
    return At(tables.characterSpeed, Globals::characterSpeedLevel, 0.0f);
}

int32_t CurrentStackCapacity(const CharacterTables& tables) {
    return At(tables.stackCapacity, Globals::stackCapacityLevel, int32_t{0});
}
