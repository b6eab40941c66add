#include "game/upgrades/UpgradeData.h"

#include "platform/data/DataReader.h"

namespace {

int32_t ReadWholeAtLeastZero(const engine::DataReader& entry) {
    const int value = entry.Int();
    if (value < 0) entry.Fail("a whole number >= 0");
    return value;
}

std::vector<int32_t> ReadCosts(const engine::DataReader& table) {
    std::vector<int32_t> out;
    table.ForEach([&](const engine::DataReader& entry) { out.push_back(ReadWholeAtLeastZero(entry)); });
    return out;
}

template <class Value, class ReadValue>
UpgradeTable<Value> ReadTable(const engine::DataReader& group, std::string_view name, ReadValue readValue) {
    const engine::DataReader upgrade = group[name];
    upgrade.AllowOnlyFields({"values", "cost"});
    UpgradeTable<Value> table;
    const engine::DataReader values = upgrade["values"];
    values.ForEach([&](const engine::DataReader& entry) { table.values.push_back(readValue(entry)); });
    if (table.values.empty()) values.Fail("at least one entry");
    const engine::DataReader cost = upgrade["cost"];
    table.cost = ReadCosts(cost);
    if (table.cost.size() != table.values.size())
        cost.Fail(std::to_string(table.values.size()) + " entries, as many as 'values' (found " +
                  std::to_string(table.cost.size()) + ")");
    return table;
}

float ReadFloat(const engine::DataReader& entry) { return entry.Float(); }

}  // namespace

UpgradeSettings ReadUpgradeSettings(const engine::DataReader& root) {
    root.AllowOnlyFields({"character", "hole"});
    UpgradeSettings settings;
    const engine::DataReader character = root["character"];
    character.AllowOnlyFields({"magnetRadius", "characterSpeed", "stackCapacity"});
    settings.character.magnetRadius = ReadTable<float>(character, "magnetRadius", ReadFloat);
    settings.character.characterSpeed = ReadTable<float>(character, "characterSpeed", ReadFloat);
    settings.character.stackCapacity = ReadTable<int32_t>(character, "stackCapacity", ReadWholeAtLeastZero);
    const engine::DataReader hole = root["hole"];
    hole.AllowOnlyFields({"holeRadius", "holeSpeed", "holeTime"});
    settings.hole.holeRadius = ReadTable<float>(hole, "holeRadius", ReadFloat);
    settings.hole.holeSpeed = ReadTable<float>(hole, "holeSpeed", ReadFloat);
    settings.hole.holeTime = ReadTable<int32_t>(hole, "holeTime", ReadWholeAtLeastZero);
    return settings;
}

UpgradeSettings LoadUpgradeSettings(const std::filesystem::path& file) {
    return ReadUpgradeSettings(engine::DataReader::LoadFile(file));
}
