// The game's own data files, damaged one way at a time as a careless edit or a hostile file
// would: wrong types, missing fields, empty arrays, huge numbers, deep nesting, long texts. Each
// ends in a refusal naming the file and the field, or in a normal start of the main scene.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include <nlohmann/json.hpp>

#include "game/scenes/GameData.h"
#include "game/scenes/MainScene.h"
#include "game/state/Globals.h"
#include "game/state/StoredSettings.h"
#include "platform/data/DataReader.h"
#include "platform/store/KeyValueStore.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Each row of a table damages one field in a private copy of the data folder, then loads the whole
// folder as the game does. A refusal is compared with the file, field path and wording in the row;
// an accepted edit must carry the main scene through 60 frames. The fixture owns the copy and
// rewrites the file, while the test body decides which of the two endings applies. Nested supplies
// the deep values: it starts from one empty array and wraps it levels - 1 times, so Nested(200) is
// 200 arrays deep.
Json Nested(int levels) {
    Json value = Json::array();
    for (int i = 1; i < levels; ++i) value = Json::array({std::move(value)});
    return value;
}

// These constants must stay above the table: within one file, globals are initialised in order of
// definition, and the rows copy them.
const Json kLongText = std::string(1'000'000, 'x');
const Json kHuge = 1e30;
const Json kDeep = Nested(200);
// Null doubles as the marker for removal, so a row cannot put a literal null into a file.
const Json kRemove = nullptr;  // the field goes

struct Mutation {
    const char* file;
    // A JSON pointer with zero-based array indices, whereas the expected field uses the loader's
    // own notation: "/levels/0/levelIndex" here is "levels[0].levelIndex" there.
    const char* pointer;
    Json value;
    // Where the refusal points ("" for the file alone) and what it says; both empty: the game starts.
    std::string field, says;
};

// GoogleTest finds this by argument-dependent lookup, so it has to live in Mutation's namespace. A
// failing row then shows as "levels.json/levels/0/levelIndex" instead of a dump of the struct.
void PrintTo(const Mutation& m, std::ostream* out) { *out << m.file << m.pointer; }

// A removed field is reported at its parent, since the path itself no longer exists: dropping
// "/levels/1/levelPrefab" points to levels[1], and dropping a top-level field gives an empty path.
// Excessive nesting also gives an empty path. Rows with both texts empty pin down what must stay
// legal, such as a scatter count of exactly 200, the upper bound, next to 20000 and -1, which are
// refused.
const Mutation kMutations[] = {
    {"levels.json", "/levels/0/levelIndex", "one", "levels[0].levelIndex", "expected a number"},
    {"levels.json", "/levels", Json::array(), "levels", "expected from 1 to 1000 entries, found 0"},
    {"levels.json", "/levels/1/levelPrefab", kRemove, "levels[1]", "expected a field 'levelPrefab'"},
    {"levels.json", "/levels/0/levelPrefab", kLongText, "levels[0].levelPrefab", "expected a text of at most 256 characters"},
    {"levels.json", "/templates/Meadow/parts/0/size", Json::array({kHuge, 1, 1}), "templates.Meadow.parts[0].size", "expected sizes above 0 and at most 500"},
    {"levels.json", "/templates/Meadow/parts/1/color", Json::array({2, 0, 0}), "templates.Meadow.parts[1].color[0]", "expected a number from 0 to 1"},
    {"levels.json", "/templates/Meadow/parts/0/position", kDeep, "", "nested deeper than 32 levels"},
    {"levels.json", "/templates/Bay/parts", Json::array(), "", ""},
    {"levels.json", "/levels/1/world", "nowhere_world.json", "levels[1].world", "'nowhere_world.json' is not there"},
    {"levels.json", "/levels/2/saleAreas", "../sale_areas.json", "levels[2].saleAreas", "expected a file name inside the data folder"},
    {"levels.json", "/levels/2/keyPrefix", "harbour.", "levels[2].keyPrefix", "'harbour.' is also the prefix of levels[1]"},
    {"levels.json", "/levels/1/keyPrefix", kRemove, "levels[1]", "'' is also the prefix of levels[0]"},
    {"levels.json", "/levels/1/keyPrefix", "har_bour", "levels[1].keyPrefix", "ending in '.'"},
    {"harbour_sale_areas.json", "/areas/0/sites/0/building", "cabin", "areas[0].sites[0].building", "expected the name of a building"},
    {"character_platform.json", "/scatter/count", 20000, "scatter.count", "expected a whole number from 0 to 200"},
    {"character_platform.json", "/scatter/count", -1, "scatter.count", "expected a whole number from 0 to 200"},
    {"character_platform.json", "/scatter/count", kHuge, "scatter.count", "expected an integer from"},
    {"character_platform.json", "/scatter/radius", "wide", "scatter.radius", "expected a number"},
    {"character_platform.json", "/ground/size", Json::array({kHuge, 30}), "ground.size", "expected a width and depth above 0 and at most 1000"},
    {"character_platform.json", "/character", kRemove, "", "expected a field 'character'"},
    {"character_platform.json", "/obstacles/0/name", kLongText, "obstacles[0].name", "expected a text of at most 256"},
    {"character_platform.json", "/obstacles/1/size", Json::array({4, -3, 3}), "obstacles[1].size", "expected three sizes above 0"},
    {"character_platform.json", "/obstacles", Json::array(), "", ""},
    {"character_platform.json", "/scatter/count", 200, "", ""},
    {"carrying.json", "/magnet/fullText", kLongText, "magnet.fullText", "expected a text of at most 256 characters, found one of 1000000"},
    {"carrying.json", "/items/wood/parts", Json::array(), "items.wood.parts", "expected from 1 to 16 entries, found 0"},
    {"carrying.json", "/items/plastic/collider", "big", "items.plastic.collider", "expected an array of three numbers"},
    {"carrying.json", "/stack/stackStepOffset", -1, "stack.stackStepOffset", "expected a number above 0 and at most 10"},
    {"carrying.json", "/magnet/triggerRadius", kHuge, "magnet.triggerRadius", "expected a number above 0 and at most 10"},
    {"carrying.json", "/items/iron", kRemove, "items", "expected a field 'iron'"},
    {"carrying.json", "/stack", kDeep, "", "nested deeper than 32 levels"},
    {"drop_patterns.json", "/patterns", Json::array(), "patterns", "expected at least one pattern"},
    {"drop_patterns.json", "/patterns/0", 12, "patterns[0]", "expected a string"},
    {"drop_patterns.json", "/patterns/2", kLongText, "patterns[2]", "expected a text of at most 256"},
    {"upgrades.json", "/character/stackCapacity/values/0", -5, "character.stackCapacity.values[0]", "expected a whole number from 1 to 500"},
    {"upgrades.json", "/character/characterSpeed/values/1", 0, "character.characterSpeed.values[1]", "expected a number above 0 and at most 100"},
    {"upgrades.json", "/hole/holeRadius/values/2", kHuge, "hole.holeRadius.values[2]", "expected a number above 0 and at most 50"},
    {"upgrades.json", "/character/magnetRadius/cost/1", -50, "character.magnetRadius.cost[1]", "expected a whole number from 0 to 1000000000"},
    {"upgrades.json", "/hole/holeTime/values", Json::array(), "hole.holeTime.values", "expected at least one entry"},
    {"upgrades.json", "/hole/holeSpeed/cost", "cheap", "hole.holeSpeed.cost", "expected an array"},
    {"upgrades.json", "/hole", kRemove, "", "expected a field 'hole'"},
    {"controls.json", "/agent/speed", -4, "agent.speed", "expected a number from"},
    {"controls.json", "/controlType", "teleport", "controlType", "expected one of runner, joystick, swing, none"},
    {"controls.json", "/controlSettings", kRemove, "", ""},
    {"controls.json", "/joystick/deadZone", 100, "joystick.deadZone", "expected a number from 0.000000 to 75.000000"},
    {"hole.json", "/hole/steeringDeadZone", -3, "hole.steeringDeadZone", "expected a number from 0.000000 to 200.000000"},
    {"camera.json", "/followCamera/fieldOfView", kHuge, "followCamera.fieldOfView", "expected a number from"},
    {"camera.json", "/CameraSettings", Json::array(), "CameraSettings", "expected an object"},
    {"camera.json", "/followCamera/offset", kDeep, "", "nested deeper than 32 levels"},
    {"look.json", "/light/direction", Json::array({0, 1, 0}), "light.direction", "expected a direction pointing down"},
    {"look.json", "/fog/end", 5, "fog.end", "expected a distance at least 'start'"},
    {"look.json", "/sky", "blue", "sky", "expected a colour"},
    {"look.json", "/fog", kRemove, "", ""},
    {"hole_scenery.json", "/ground/0/layer", 9, "ground[0].layer", "expected a whole number from -1 to 4"},
    {"hole_scenery.json", "/ground/1/color", "#ff000080", "ground[1].color", "expected an opaque colour"},
    {"hole_scenery.json", "/ground/2", Json{{"shape", "star"}, {"center", {0, 0}}, {"color", "#ffffff"}}, "ground[2].shape", "expected rect or circle"},
    {"hole_scenery.json", "/viewArea/max", Json::array({-50, 20}), "viewArea.max", "expected a corner beyond 'min'"},
    {"hole_scenery.json", "/placements", Json::array(), "", ""},
    {"character_scenery.json", "/placements/0/model", "castle", "placements[0].model", "expected the name of a model in 'models'"},
    {"character_scenery.json", "/placements/0", Json{{"model", "hedge"}, {"position", {0, 0, 0}}, {"scale", {1, 0, 1}}}, "placements[0].scale", "expected a scale from 0.05 to 100"},
    {"character_scenery.json", "/viewArea/maxShift", Json::array({1, kHuge}), "viewArea.maxShift", "expected two numbers from 0 to 100"},
    {"character_scenery.json", "/ground", kRemove, "", ""},
};

// GoogleTest builds a new fixture for each row, so every mutation starts from an undamaged copy
// and the rows cannot affect one another.
class DataFileMutations : public testing_support::EngineFixture, public ::testing::WithParamInterface<Mutation> {
protected:
    DataFileMutations() {
        const char* source = std::getenv("SINKHOLE_DATA");
        // The process id keeps test processes running side by side out of each other's folder.
        // Rows within one process reuse the name, which works because they run one after another.
        dir = fs::temp_directory_path() / ("sinkhole-mutations-" + std::to_string(::getpid()));
        // Clears what an aborted run with the same id may have left; copying onto existing files
        // without an overwrite option would throw.
        fs::remove_all(dir);
        // Without the recursive option only the files directly inside the source folder are
        // copied, not its subfolders.
        fs::copy(source && *source ? source : "data", dir);
    }
    ~DataFileMutations() override { fs::remove_all(dir); }

    void Mutate(const Mutation& m) {
        const fs::path file = dir / m.file;
        // The input stream is a temporary that is closed when this statement ends, before the same
        // file is opened for writing below.
        Json root = Json::parse(std::ifstream(file));
        const Json::json_pointer at(m.pointer);
        // Erasing needs the container and the key: "/levels/1/levelPrefab" splits into "/levels/1"
        // and "levelPrefab", and "/hole" into the whole document and "hole". Erasing by key works
        // on objects only, so a removal row must name an object member, not an array element.
        if (m.value.is_null()) root.at(at.parent_pointer()).erase(at.back());
        else root.at(at) = m.value;  // at(): the mutated field must exist in the real file
        std::ofstream(file) << root.dump(1);
    }

    fs::path dir;
};

TEST_P(DataFileMutations, EndInARefusalNamingTheFileAndFieldOrInANormalStart) {
    const Mutation& m = GetParam();
    Mutate(m);
    // Built from the same folder that is passed to the loader, because the error's file is
    // compared as a full path, not just a name.
    const std::string file = (dir / m.file).string();
    GameData data;
    try {
        data = LoadGameData(dir);
    } catch (const engine::DataError& e) {
        // Stops a row that should have started the game, printing the refusal; the comparisons
        // below would mean nothing for it.
        ASSERT_FALSE(m.says.empty()) << "refused: " << e.what();
        EXPECT_EQ(e.file, file);
        // The path must match exactly, while the wording is only searched for, so a row may quote
        // just part of the message.
        EXPECT_EQ(e.path, m.field);
        EXPECT_NE(std::string(e.what()).find(m.says), std::string::npos) << e.what();
        // The bound matters most for the million-character texts: a message that quoted the bad
        // value in full would break it.
        EXPECT_LT(std::string(e.what()).size(), 400u) << "one short line";
        return;
    }
    // Reached only when loading succeeded, so a row that expects a refusal fails here, before any
    // scene is started.
    ASSERT_TRUE(m.says.empty()) << "accepted, expected: " << m.says;
    // Globals outlive a single test, so they are reset before the scene starts and again at the
    // end, leaving nothing for the next row.
    Globals::Reset();
    auto store = engine::KeyValueStore::InMemory();
    // Settings receive a raw pointer to a store owned by this function. The scene is unloaded
    // first and the pointer cleared after it, both before the store is destroyed on return.
    StoredSettings::Bind(store.get());
    RegisterGameScenes(engine, data);
    engine.scenes().LoadNow("MainScene");
    Frames(60);
    engine.scenes().UnloadActive();
    StoredSettings::Bind(nullptr);
    Globals::Reset();
}

// Every row becomes its own numbered test under this prefix, so one can be run alone with a filter
// and a failure does not stop the rest.
INSTANTIATE_TEST_SUITE_P(RealDataFiles, DataFileMutations, ::testing::ValuesIn(kMutations));

}  // namespace
