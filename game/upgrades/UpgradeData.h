#pragma once
// Reads the two upgrade assets from data/upgrades.json:
//
//   { "character": { "magnetRadius": {"values": [..], "cost": [..]}, "characterSpeed": {..},
//                    "stackCapacity": {..} },
//     "hole":      { "holeRadius": {..}, "holeSpeed": {..}, "holeTime": {..} } }
//
// Every table needs at least one entry, the value and cost tables of an upgrade the same length,
// costs are whole numbers >= 0 and integer tables (capacity, time) whole numbers >= 0. Anything
// else throws engine::DataError naming the file and the field.
#include <filesystem>

#include "game/upgrades/CharacterUpgradeSettings.h"
#include "game/upgrades/HoleUpgradeSettings.h"

namespace engine {
class DataReader;
}

struct UpgradeSettings {
    CharacterUpgradeSettings character;
    HoleUpgradeSettings hole;
};

UpgradeSettings LoadUpgradeSettings(const std::filesystem::path& file);
// The same from an already opened document (tests parse text with DataReader::Parse).
UpgradeSettings ReadUpgradeSettings(const engine::DataReader& root);
