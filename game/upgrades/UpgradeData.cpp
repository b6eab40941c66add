/*
 * Builds both upgrade settings from the data document and checks them while reading.
 * ReadUpgradeSettings names the tables and their limits, and ReadTable runs the given entry reader
 * over the values, then reads the costs and compares the lengths. A failed check throws, so a
 * caller receives either complete settings or an exception, never a half-filled result.
 */
#include "game/upgrades/UpgradeData.h"

#include "platform/data/DataReader.h"

namespace {

constexpr size_t kMaxLevels = 100;
constexpr int32_t kMaxCost = 1000000000;

// What the game can mean by each table: a radius, speed or capacity of 0 or below cannot be
// played with, and a cost cannot pay the player.
auto WholeFromTo(int32_t low, int32_t high) {
    // The limits are captured by value because the returned reader outlives this call's
    // parameters. Both ends are accepted: with 1 to 500, 1 and 500 pass and 0 fails.
    return [low, high](const engine::DataReader& entry) -> int32_t {
        const int value = entry.Int();
        if (value < low || value > high)
            entry.Fail("a whole number from " + std::to_string(low) + " to " + std::to_string(high));
        return value;
    };
}

auto AboveZeroUpTo(float high) {
    return [high](const engine::DataReader& entry) -> float {
        const float value = entry.Float();
        // The condition is a negated "in range" so that NaN fails too, since every comparison with
        // NaN is false. Testing for `value <= 0 || value > high` would let it through.
        if (!(value > 0.0f && value <= high)) entry.Fail("a number above 0 and at most " + std::to_string(static_cast<int>(high)));
        return value;
    };
}

std::vector<int32_t> ReadCosts(const engine::DataReader& table) {
    std::vector<int32_t> out;
    table.ForEach([&](const engine::DataReader& entry) { out.push_back(WholeFromTo(0, kMaxCost)(entry)); });
    return out;
}

template <class Value, class ReadValue>
UpgradeTable<Value> ReadTable(const engine::DataReader& group, std::string_view name, ReadValue readValue) {
    const engine::DataReader upgrade = group[name];
    upgrade.AllowOnlyFields({"values", "cost"});
    UpgradeTable<Value> table;
    const engine::DataReader values = upgrade["values"];
    // The lower bound of 0 leaves an empty list to the check below, which words that failure
    // itself.
    values.Size(0, kMaxLevels);
    values.ForEach([&](const engine::DataReader& entry) { table.values.push_back(readValue(entry)); });
    if (table.values.empty()) values.Fail("at least one entry");
    const engine::DataReader cost = upgrade["cost"];
    table.cost = ReadCosts(cost);
    // UpgradeTable::NextCost checks the level against the values only, then reads cost[level + 1].
    // With 3 values and 2 costs, level 1 would read cost[2], past the end.
    if (table.cost.size() != table.values.size())
        cost.Fail(std::to_string(table.values.size()) + " entries, as many as 'values' (found " +
                  std::to_string(table.cost.size()) + ")");
    return table;
}

}  // namespace

UpgradeSettings ReadUpgradeSettings(const engine::DataReader& root) {
    root.AllowOnlyFields({"character", "hole"});
    UpgradeSettings settings;
    const engine::DataReader character = root["character"];
    character.AllowOnlyFields({"magnetRadius", "characterSpeed", "stackCapacity"});
    // Each assignment replaces the struct's built-in one-entry table as a whole, values and costs
    // together.
    settings.character.magnetRadius = ReadTable<float>(character, "magnetRadius", AboveZeroUpTo(50.0f));
    settings.character.characterSpeed = ReadTable<float>(character, "characterSpeed", AboveZeroUpTo(100.0f));
    settings.character.stackCapacity = ReadTable<int32_t>(character, "stackCapacity", WholeFromTo(1, 500));
    const engine::DataReader hole = root["hole"];
    hole.AllowOnlyFields({"holeRadius", "holeSpeed", "holeTime"});
    settings.hole.holeRadius = ReadTable<float>(hole, "holeRadius", AboveZeroUpTo(50.0f));
    settings.hole.holeSpeed = ReadTable<float>(hole, "holeSpeed", AboveZeroUpTo(100.0f));
    settings.hole.holeTime = ReadTable<int32_t>(hole, "holeTime", WholeFromTo(1, 3600));  // seconds
    return settings;
}

UpgradeSettings LoadUpgradeSettings(const std::filesystem::path& file) {
    return ReadUpgradeSettings(engine::DataReader::LoadFile(file));
}
