// The hole mode's data: the game's own files load, and broken ones are refused naming the file
// and the field.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "game/hole/HoleData.h"
#include "platform/data/DataReader.h"

namespace {

// An unset or empty SINKHOLE_DATA falls back to "data", which is relative to the directory the
// tests run in.
std::string DataDir() {
    const char* dir = std::getenv("SINKHOLE_DATA");
    return dir && *dir ? dir : "data";
}

// A world with one model and `large` tier-2 entries, with `extra` spliced into the first object.
std::string World(int large, const std::string& extra = "") {
    // `extra` goes in just before the first object's closing brace, so it has to bring its own
    // leading comma. When it names a field already written, such as earnMoney, that object carries
    // the key twice.
    std::string objects;
    for (int i = 0; i < large; ++i)
        objects += std::string(i ? "," : "") + R"({"model": "block", "position": [0, 0, 0], "earnMoney": 3, "coinCount": 2)" +
                   (i == 0 ? extra : "") + "}";
    return R"({"models": {"block": {"parts": [{"shape": "box", "size": [1, 1, 1], "color": "#ffffff"}],
                                    "collider": {"size": [1, 1, 1]}}},
               "tiers": [[], [], [)" + objects + "]]}";
}

TEST(HoleData, TheGamesFilesLoadWithTheMainSetAndAReserve) {
    const HoleData data = LoadHoleData(DataDir());
    // Strictly greater, so at least one entry is left over as the reserve.
    EXPECT_GT(data.world.tiers[2].size(), static_cast<size_t>(kMainTier2Entries));
    EXPECT_FALSE(data.world.tiers[0].empty());
    EXPECT_FALSE(data.world.tiers[1].empty());
    EXPECT_EQ(data.tuning.holeStart.y, 0.0f);
}

TEST(HoleData, BrokenWorldsAreRefusedNamingTheFieldAndWhatWasFound) {
    // Each text differs from an accepted world in one respect: one entry short of 450, one field
    // spliced into the first entry, or two tiers where there should be three.
    struct Case {
        std::string text;
        std::string mentions;
    } cases[] = {
        {World(449), "found 449"},
        {World(450, R"(, "earnMoney": -1)"), "earnMoney"},
        {World(450, R"(, "coinCount": 1000)"), "coinCount"},
        {World(450, R"(, "model": "tower")"), "model"},
        {World(450, R"(, "position": [0, -1, 0])"), "position"},
        {World(450, R"(, "colour": 3)"), "colour"},
        {R"({"models": {}, "tiers": [[], []]})", "tiers"},
    };
    for (const Case& c : cases) {
        try {
            // The file name is only a label handed over with the text, and the message has to
            // repeat it.
            ReadHoleWorld(engine::DataReader::Parse(c.text, "hole_world.json"));
            // Reached only when nothing was thrown; an exception of another type is not caught
            // here and fails the test as well.
            ADD_FAILURE() << "accepted: " << c.mentions;
        } catch (const engine::DataError& e) {
            EXPECT_NE(std::string(e.what()).find("hole_world.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
    }
    // The counterpart to the cases: the same 450 entries with nothing spliced in are accepted, so
    // the refusals above come from the change and not from the template.
    EXPECT_NO_THROW(ReadHoleWorld(engine::DataReader::Parse(World(450), "hole_world.json")));
}

TEST(HoleData, TuningOutsideWhatTheHoleNeedsIsRefused) {
    // These sections stay empty in every case, so the refusal has to come from the ground or hole
    // section.
    const std::string base = R"("camera": {}, "switch": {}, "pad": {}, "timer": {})";
    // One section holds the bad value and the other is empty. In the last case the rim lies 2 from
    // the centre, but only vertices within 1 would be taken as rim.
    struct Case {
        std::string ground, hole;
        std::string mentions;
    } cases[] = {
        {R"({"width": 30})", "{}", "width"},              // narrower than the hole's bounds
        {R"({"rimSegments": 30})", "{}", "rimSegments"},  // not a multiple of 4
        {R"({"depth": -4})", "{}", "depth"},
        {"{}", R"({"start": [19, 0, -5]})", "start"},    // outside the hole's bounds
        {"{}", R"({"start": [0, 1, -5]})", "start"},     // above the surface
        {"{}", R"({"openingRadius": 2, "standartDistance": 1})", "standartDistance"},  // finds no rim
    };
    for (const Case& c : cases) {
        try {
            ReadHoleTuning(engine::DataReader::Parse(R"({"ground": )" + c.ground + R"(, "hole": )" + c.hole + ", " + base + "}",
                                                     "hole.json"));
            ADD_FAILURE() << "accepted: " << c.mentions;
        } catch (const engine::DataError& e) {
            // Only the field's name is looked for here, not the file's.
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
    }
}

}  // namespace
