/*
 * Checks the upgrade tables from three sides: lookups by level, settings that take their level
 * from Globals, and the reader that builds tables from JSON. A table pairs values with costs of
 * equal length, and the cost at an index is the price of reaching that level, so the first cost is
 * never a next price. The malformed documents are made by replacing one piece of a valid one, so
 * each case breaks a single rule.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "game/state/Globals.h"
#include "game/upgrades/UpgradeData.h"
#include "platform/data/DataReader.h"

namespace {

// One level and what each lookup should give for it. The shown level is the clamped level plus
// one: a stored 7 in a table of three reads as index 2 and is shown as 3.
struct LevelCase {
    int level;
    float value;
    // At the last level there is nothing to buy, and the cost reads 0 instead of running past the
    // end of the list.
    int nextCost;
    std::string label;
    int shown;
    bool maxed;
};

TEST(UpgradeTable, ValueCostAndLabelAtEachLevel) {
    const UpgradeTable<float> table{{1.0f, 1.5f, 2.0f}, {0, 40, 90}};
    const LevelCase cases[] = {
        {0, 1.0f, 40, "$40", 1, false},
        {1, 1.5f, 90, "$90", 2, false},
        {2, 2.0f, 0, "Max.", 3, true},
        {7, 2.0f, 0, "Max.", 3, true},    // a stored level beyond the table reads the last level
        {-3, 1.0f, 40, "$40", 1, false},  // a damaged negative level reads level 0
    };
    for (const LevelCase& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        EXPECT_FLOAT_EQ(table.ValueAt(c.level), c.value);
        EXPECT_EQ(table.NextCost(c.level), c.nextCost);
        EXPECT_EQ(table.NextCostLabel(c.level), c.label);
        EXPECT_EQ(table.ShownLevel(c.level), c.shown);
        EXPECT_EQ(table.IsMax(c.level), c.maxed);
    }
}

TEST(UpgradeTable, AffordableNeedsALevelLeftAndTheNextCost) {
    const UpgradeTable<int32_t> table{{10, 14, 18}, {0, 80, 160}};
    // The next price at level 0 is 80, the second cost. 79 falls short and exactly 80 is enough.
    EXPECT_FALSE(table.IsAffordable(0, 79));
    EXPECT_TRUE(table.IsAffordable(0, 80));
    EXPECT_FALSE(table.IsAffordable(1, 159));
    EXPECT_TRUE(table.IsAffordable(1, 1000));
    EXPECT_FALSE(table.IsAffordable(2, 1000000));  // last level: nothing left to buy

    const UpgradeTable<float> single{{3.0f}, {0}};
    EXPECT_TRUE(single.IsMax(0));  // a table of one entry is at its last level from the start
    EXPECT_FALSE(single.IsAffordable(0, 1000000));
}

TEST(UpgradeTable, AnEmptyTableIsRefusedWhenRead) {
    // With no values there is no last level to clamp to, so reading throws instead of returning a
    // made-up number.
    const UpgradeTable<float> empty;
    EXPECT_THROW(empty.ValueAt(0), std::logic_error);
}

TEST(UpgradeSettings, CurrentValuesFollowTheLevelsInGlobals) {
    // The levels are process-wide, so they are reset here and again at the end to keep this test
    // independent of the ones around it.
    Globals::Reset();
    CharacterUpgradeSettings character;
    character.characterSpeed = {{5.0f, 6.0f}, {0, 10}};
    character.stackCapacity = {{10, 12, 14}, {0, 5, 9}};
    Globals::characterSpeedLevel = 1;
    // Level 9 lies beyond three entries, so the capacity is read from the last one, 14.
    Globals::stackCapacityLevel = 9;
    EXPECT_FLOAT_EQ(character.CurrentCharacterSpeed(), 6.0f);
    EXPECT_EQ(character.CurrentStackCapacity(), 14);
    HoleUpgradeSettings hole;
    hole.holeTime = {{20, 25}, {0, 30}};
    Globals::holeTimeLevel = 1;
    EXPECT_EQ(hole.CurrentHoleTime(), 25);
    Globals::Reset();
}

TEST(UpgradeSettings, HoleRadiusTierIsEveryThreeLevels) {
    // The tier is the level divided by three, rounded down: levels 3 to 5 give 1 and level 9 gives
    // 3.
    const int expected[] = {0, 0, 0, 1, 1, 1, 2, 2, 2, 3};
    for (int level = 0; level < 10; ++level) EXPECT_EQ(HoleRadiusTier(level), expected[level]) << "level " << level;
    EXPECT_EQ(HoleRadiusTier(-2), 0);
}

// The base for the bad cases, which search it for exact pieces of text. A change to its spacing or
// numbers has to be repeated in their search strings.
std::string ValidDocument() {
    return R"({
      "character": {
        "magnetRadius": {"values": [1, 2], "cost": [0, 10]},
        "characterSpeed": {"values": [5], "cost": [0]},
        "stackCapacity": {"values": [10, 12, 15], "cost": [0, 20, 40]}
      },
      "hole": {
        "holeRadius": {"values": [1], "cost": [0]},
        "holeSpeed": {"values": [4, 5], "cost": [0, 30]},
        "holeTime": {"values": [20], "cost": [0]}
      }
    })";
}

TEST(UpgradeData, ReadsEveryTable) {
    const UpgradeSettings s = ReadUpgradeSettings(engine::DataReader::Parse(ValidDocument(), "upgrades.json"));
    EXPECT_EQ(s.character.magnetRadius.values.size(), 2u);
    EXPECT_EQ(s.character.stackCapacity.values[2], 15);
    EXPECT_EQ(s.character.stackCapacity.cost[2], 40);
    EXPECT_FLOAT_EQ(s.hole.holeSpeed.values[1], 5.0f);
    EXPECT_EQ(s.hole.holeTime.values[0], 20);
}

struct BadCase {
    const char* what;
    std::string from, to;   // replaced in the valid document
    // Indices in the path count from zero, so cost[1] is the second cost. For a missing table the
    // path stops at the object that lacks it.
    std::string fieldPath;  // the message names it
};

TEST(UpgradeData, BadTablesNameTheFileAndTheField) {
    const BadCase cases[] = {
        {"empty values", R"("characterSpeed": {"values": [5], "cost": [0]})",
         R"("characterSpeed": {"values": [], "cost": []})", "character.characterSpeed.values"},
        {"lengths differ", R"("holeSpeed": {"values": [4, 5], "cost": [0, 30]})",
         R"("holeSpeed": {"values": [4, 5], "cost": [0]})", "hole.holeSpeed.cost"},
        {"negative cost", R"("cost": [0, 20, 40])", R"("cost": [0, -20, 40])", "character.stackCapacity.cost[1]"},
        {"fractional capacity", R"("values": [10, 12, 15])", R"("values": [10, 12.5, 15])",
         "character.stackCapacity.values[1]"},
        {"missing table", R"("holeTime": {"values": [20], "cost": [0]})", R"("holeTme": {"values": [20], "cost": [0]})",
         "hole"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = ValidDocument();
        const size_t at = text.find(c.from);
        // Stops the test when the piece to replace is no longer in the valid document. Otherwise
        // replace() would throw std::out_of_range and hide the real cause.
        ASSERT_NE(at, std::string::npos);
        text.replace(at, c.from.size(), c.to);
        try {
            ReadUpgradeSettings(engine::DataReader::Parse(text, "data/upgrades.json"));
            // Reached only when the reader accepted the bad table. It records a failure without
            // ending the test, so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const engine::DataError& e) {
            // The name given to Parse() must come back in the error, because the message is what
            // leads to the broken file.
            EXPECT_EQ(e.file, "data/upgrades.json");
            EXPECT_NE(std::string(e.what()).find(c.fieldPath), std::string::npos) << e.what();
        }
    }
}

TEST(UpgradeData, TheGameFileLoads) {
    const char* dir = std::getenv("SINKHOLE_DATA");
    // An unset or empty variable falls back to "data", relative to the working directory of the
    // test run.
    const std::filesystem::path data = dir && *dir ? dir : "data";
    const UpgradeSettings s = LoadUpgradeSettings(data / "upgrades.json");
    // Checks only the shape and not the numbers, so the balance of the game can be changed without
    // touching this test.
    EXPECT_GE(s.character.characterSpeed.values.size(), 1u);
    EXPECT_EQ(s.character.characterSpeed.values.size(), s.character.characterSpeed.cost.size());
}

}  // namespace
