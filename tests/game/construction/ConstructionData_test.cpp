// The construction data: the game's own files load, and broken ones name the file, the field and
// what was expected.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "ConstructionFixture.h"

namespace {

// Layouts are parsed from strings in the tests and handed to ReadConstructionData under the file
// names its errors must quote; only the look comes from disk. The broken layouts run through
// LoadError as a table, and a valid one is read back field by field. The last test instead goes
// through LoadCharacterPlatformData on a changed copy of the data directory. Each of them needs
// TestDataDir to resolve, so SINKHOLE_DATA must be set or the run must start from the checkout.
engine::DataReader Look() { return engine::DataReader::LoadFile(TestDataDir() + "/construction.json"); }

// Only DataError is turned into text; another exception type escapes and fails the test. A layout
// that loads gives no message, so the search for the expected text fails there too.
std::string LoadError(const std::string& areas, const std::string& buildings = kTestBuildings) {
    try {
        ReadConstructionData(engine::DataReader::Parse(buildings, "buildings.json"),
                             engine::DataReader::Parse(areas, "sale_areas.json"), Look());
    } catch (const engine::DataError& e) {
        return e.what();
    }
    return "";
}

// One area without a payout of its own, so error paths start at areas[0].sites[n].
std::string Areas(const std::string& sites) { return R"({ "areas": [ { "sites": [ )" + sites + " ] } ] }"; }
const std::string kHut = R"({ "key": "hut", "building": "hut", "position": [0, 0, 0], "needs": { "wood": 1 } })";

TEST(ConstructionData, BrokenLayoutsNameTheFileTheFieldAndTheProblem) {
    struct Case {
        std::string areas, buildings, expected;
    };
    // Each layout breaks one rule. The second hut has its own position and needs, so the key is
    // all that clashes; the error points at the later site, sites[1], and names the earlier one.
    const Case cases[] = {
        {Areas(kHut + ", " + R"({ "key": "hut", "building": "hut", "position": [4, 0, 0], "needs": { "iron": 2 } })"),
         kTestBuildings, "sale_areas.json: areas[0].sites[1].key: expected a key no other site uses; 'hut' is also the key of areas[0].sites[0]"},
        {Areas(R"({ "key": "hut", "building": "hut", "position": [0, 0, 0], "needs": { "wood": -3 } })"), kTestBuildings,
         "sale_areas.json: areas[0].sites[0].needs.wood: expected a whole number from 0 to 10000"},
        {Areas(R"({ "key": "hut", "building": "castle", "position": [0, 0, 0], "needs": {} })"), kTestBuildings,
         "areas[0].sites[0].building: expected the name of a building in buildings.json"},
        {Areas(R"({ "key": "my hut", "building": "hut", "position": [0, 0, 0], "needs": {} })"), kTestBuildings,
         "areas[0].sites[0].key: expected a key of letters, digits and '_'"},
        {R"({ "areas": [] })", kTestBuildings, "sale_areas.json: areas: expected from 1 to 64 entries, found 0"},
        {Areas(kHut),
         R"({ "buildings": { "hut": { "footprint": [2, 2], "levels": [ { "pulse": ["Chimney"], "parts": [
            { "name": "Walls", "shape": "box" } ] } ] } } })",
         "buildings.json: buildings.hut.levels[0].pulse[0]: expected the name of one of the level's parts"},
        {Areas(kHut), R"({ "buildings": { "hut": { "footprint": [2, 0], "levels": [] } } })",
         "buildings.json: buildings.hut.footprint: expected two sizes above 0 and at most 100"},
    };
    for (const Case& c : cases) {
        const std::string error = LoadError(c.areas, c.buildings);
        // A substring search, so a case may leave out the file prefix.
        EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error;
    }
}

TEST(ConstructionData, AreasAndSitesCarryTheirEconomyAndTheirStoredKeys) {
    const ConstructionData data = ReadConstructionData(
        engine::DataReader::Parse(kTestBuildings, "buildings.json"),
        engine::DataReader::Parse(R"({ "areas": [ { "payout": { "value": 3, "every": 2 }, "sites": [ )" + kHut + R"(,
            { "key": "b", "building": "hut", "position": [0, 0, 0], "needs": {}, "payout": { "value": 7 } } ] } ] })",
                                  "sale_areas.json"),
        Look());
    const SiteDescription& hut = data.areas[0].sites[0];
    EXPECT_EQ(hut.economy.payout, 3);
    EXPECT_FLOAT_EQ(hut.economy.payoutEvery, 2.0f);
    EXPECT_EQ(data.areas[0].sites[1].economy.payout, 7) << "a site's own value wins over its area's";
    // Site b gives only a value, so its pause of 2 still comes from the area: payouts merge field
    // by field, not as whole objects.
    EXPECT_FLOAT_EQ(data.areas[0].sites[1].economy.payoutEvery, 2.0f);
    // These names are what a save holds, so changing them would lose the progress of existing
    // saves.
    EXPECT_EQ(hut.BoughtKey(), "hut_bought");
    EXPECT_EQ(hut.RemainingKey(CollectKind::Iron), "hut_iron");
}

TEST(ConstructionData, TooFewDropPatternsForTheSaleAreasIsRefused) {
    namespace fs = std::filesystem;
    // The process id keeps test processes that run side by side out of each other's directory.
    const fs::path dir = fs::temp_directory_path() / ("sinkhole_construction_" + std::to_string(::getpid()));
    // A directory left by an earlier run with the same id would make the copy fail on files that
    // already exist.
    fs::remove_all(dir);
    fs::copy(TestDataDir(), dir, fs::copy_options::recursive);
    // The temporary stream closes at the end of the statement, so the shortened file is fully
    // written before the load reads it.
    std::ofstream(dir / "drop_patterns.json") << R"({ "patterns": ["0001"] })";
    std::string error;
    try {
        LoadCharacterPlatformData(dir);
    } catch (const engine::DataError& e) {
        error = e.what();
    }
    fs::remove_all(dir);
    EXPECT_NE(error.find("drop_patterns.json: patterns: expected a pattern for each of the"), std::string::npos) << error;
}

}  // namespace
