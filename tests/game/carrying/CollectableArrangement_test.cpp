// Drop patterns: the slot reading rule with the shared counter, the asset's two lists, loading.
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

#include "game/carrying/CarryingData.h"
#include "game/carrying/CollectableArrangement.h"
#include "game/carrying/ItemModels.h"
#include "game/state/Globals.h"
#include "platform/data/DataReader.h"

namespace {

struct SlotCase {
    const char* pattern;
    int counter;
    int kind;  // -1: empty slot
};

class SlotReading : public ::testing::TestWithParam<SlotCase> {};

TEST_P(SlotReading, SlotIsTheCharacterAtTheCounterModuloTheLength) {
    const SlotCase c = GetParam();
    EXPECT_EQ(SlotKindAt(c.pattern, c.counter), c.kind);
}

INSTANTIATE_TEST_SUITE_P(Patterns, SlotReading,
                         ::testing::Values(SlotCase{"0120", 5, 1},   // 5 mod 4 = 1: plastic
                                           SlotCase{"0120", 3, 0},   // the last character
                                           SlotCase{"0120", 4, 0},   // wraps to the start
                                           SlotCase{"0120", 2, 2},   // iron
                                           SlotCase{"0320", 1, -1},  // trimmed kind: empty slot
                                           SlotCase{"01a", 2, -1},   // any other character: empty
                                           SlotCase{"2", 1000, 2},
                                           SlotCase{"", 3, -1}));

class DropSlots : public ::testing::Test {
protected:
    void SetUp() override { Globals::Reset(); }
    void TearDown() override { Globals::Reset(); }
};

TEST_F(DropSlots, ConsecutiveSlotsWalkTheSharedCounterAndEmptySlotsStillAdvanceIt) {
    CollectableArrangement arrangement = CollectableArrangement::FromPatterns({"0120", "0310"});
    Globals::collectCounter = 3;
    // One object with two slots at counter 3: wood (index 3), then wood again (wrapped to 0).
    EXPECT_EQ(NextDropSlot(arrangement, 0), 0);
    EXPECT_EQ(NextDropSlot(arrangement, 0), 0);
    EXPECT_EQ(Globals::collectCounter, 5);
    // A second object continues where the first stopped, on the sale level's own pattern.
    EXPECT_EQ(NextDropSlot(arrangement, 1), -1);  // 5 mod 4 = 1: the '3' of "0310"
    EXPECT_EQ(Globals::collectCounter, 6);
    EXPECT_EQ(NextDropSlot(arrangement, 1), 1);
    EXPECT_EQ(Globals::collectCounter, 7);
}

TEST_F(DropSlots, WorkingPatternsStartAsCopiesAndTrimmingLeavesTheAuthoredOnes) {
    CollectableArrangement arrangement = CollectableArrangement::FromPatterns({"0012", "1122"});
    EXPECT_EQ(arrangement.Collectables, arrangement._Collectables2());
    arrangement.Collectables[0][0] = '3';
    EXPECT_EQ(arrangement.Collectables[0], "3012");
    EXPECT_EQ(arrangement._Collectables2()[0], "0012");
    // A sale level past the last pattern reads the last one; a negative one the first.
    EXPECT_EQ(arrangement.PatternFor(7), "1122");
    EXPECT_EQ(arrangement.PatternFor(-1), "3012");
}

TEST(DropPatternFile, BrokenFilesNameTheFileAndTheField) {
    struct Case {
        const char* text;
        const char* mentions;
    };
    const Case cases[] = {
        {R"({})", "expected a field 'patterns'"},
        {R"({"patterns": []})", "patterns: expected at least one pattern"},
        {R"({"patterns": ["01", ""]})", "patterns[1]: expected a non-empty string"},
        {R"({"patterns": ["01", 2]})", "patterns[1]: expected a string"},
        {R"({"patterns": ["01"], "pattern": ["1"]})", "expected one of the fields patterns"},
    };
    for (const Case& c : cases) {
        try {
            CollectableArrangement::Read(engine::DataReader::Parse(c.text, "drop_patterns.json"));
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const engine::DataError& e) {
            EXPECT_NE(std::string(e.what()).find("drop_patterns.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(CollectableArrangement::FromPatterns({}), std::invalid_argument);
    EXPECT_THROW(CollectableArrangement::FromPatterns({"0", ""}), std::invalid_argument);
}

TEST(CarryingDataFiles, TheGameDataLoadsWithThreeItemLooksAndAPatternPerSaleLevel) {
    const char* dir = std::getenv("SINKHOLE_DATA");
    CarryingData data = LoadCarryingData(dir && *dir ? dir : "data");
    ASSERT_TRUE(data.arrangement);
    for (const std::string& pattern : data.arrangement->_Collectables2()) EXPECT_FALSE(pattern.empty());
    for (const ItemLook& look : data.items) EXPECT_FALSE(look.model.parts.empty());
    EXPECT_THROW(ItemPrefab(3, data), std::invalid_argument);
    EXPECT_THROW(ItemPrefab(-1, data), std::invalid_argument);
}

}  // namespace
