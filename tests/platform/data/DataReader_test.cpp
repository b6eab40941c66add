// What a designer sees when a data file is wrong, and that correct files read as written.
#include "platform/data/DataReader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <functional>

namespace engine {
namespace {

namespace fs = std::filesystem;

// One row of the table: the text is parsed under a fixed file name, then read runs on the root.
// Either step may throw, so a row whose text is already bad needs no read of its own.
struct ErrorCase {
    const char* name;
    std::string json;
    std::function<void(const DataReader&)> read;  // what the loader does; must throw
    const char* message;                          // the whole what() of the DataError
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of ErrorCase.
// Without it gtest would print the raw bytes of the struct.
void PrintTo(const ErrorCase& c, std::ostream* out) { *out << c.name; }

class DataErrorTest : public ::testing::TestWithParam<ErrorCase> {};

// Parse is inside the try because the syntax and nesting rows throw there, the others from read.
// The whole message is compared, so any change of wording in DataReader fails here.
TEST_P(DataErrorTest, NamesTheFileThePathAndWhatWasExpected) {
    const ErrorCase& c = GetParam();
    try {
        DataReader root = DataReader::Parse(c.json, "data/levels.json");
        c.read(root);
        FAIL() << "no DataError thrown";
    } catch (const DataError& e) {
        EXPECT_EQ(std::string(e.what()), c.message);
        EXPECT_EQ(e.file, "data/levels.json");
    }
}

// For rows that Parse itself must reject. If Parse accepted the text, this would do nothing and
// the test would reach FAIL.
auto Ignore = [](const DataReader&) {};

INSTANTIATE_TEST_SUITE_P(
    Cases, DataErrorTest,
    ::testing::Values(
        ErrorCase{"SyntaxError", "{\n  \"a\": 1,\n  \"b\": tru\n}", Ignore,
                  "data/levels.json: syntax error at line 3, column 11: invalid literal; last read: "
                  "'\"b\": tru<U+000A>'"},
        ErrorCase{"TrailingComma", "[1, 2,]", Ignore,
                  "data/levels.json: syntax error at line 1, column 7: unexpected ']'; expected '[', '{', or a "
                  "literal"},
        ErrorCase{"EmptyFile", "", Ignore,
                  "data/levels.json: syntax error at line 1, column 1: unexpected end of input; expected '[', "
                  "'{', or a literal"},
        ErrorCase{"MissingField", R"({"levels": [{"name": "a"}]})",
                  [](const DataReader& r) { r["levels"][0]["prefab"]; },
                  "data/levels.json: levels[0]: expected a field 'prefab'"},
        ErrorCase{"StringWhereIntExpected", R"({"coins": "ten"})", [](const DataReader& r) { r["coins"].Int(); },
                  R"(data/levels.json: coins: expected an integer, found "ten")"},
        ErrorCase{"FloatWhereIntExpected", R"({"coins": 2.5})", [](const DataReader& r) { r["coins"].Int(); },
                  "data/levels.json: coins: expected an integer, found 2.5"},
        ErrorCase{"IntBeyond32Bits", R"({"coins": 3000000000})", [](const DataReader& r) { r["coins"].Int(); },
                  "data/levels.json: coins: expected an integer from -2147483648 to 2147483647, found 3000000000"},
        ErrorCase{"NestedPathInArrays", R"({"levels": [{"name": "a"}, {"name": 3}]})",
                  [](const DataReader& r) { r["levels"].ForEach([](const DataReader& l) { l["name"].String(); }); },
                  "data/levels.json: levels[1].name: expected a string, found 3"},
        ErrorCase{"IndexPastTheEnd", R"({"levels": [1, 2]})", [](const DataReader& r) { r["levels"][5]; },
                  "data/levels.json: levels: expected at least 6 entries, found 2"},
        ErrorCase{"FieldOfANonObject", R"({"levels": 5})", [](const DataReader& r) { r["levels"]["name"]; },
                  "data/levels.json: levels: expected an object, found 5"},
        ErrorCase{"RootIsNotAnObject", "[1]", [](const DataReader& r) { r["levels"]; },
                  "data/levels.json: expected an object, found an array"},
        ErrorCase{"ArrayExpected", R"({"levels": {"a": 1}})", [](const DataReader& r) { r["levels"].Size(); },
                  "data/levels.json: levels: expected an array, found an object"},
        ErrorCase{"NullIsNotAValue", R"({"name": null})", [](const DataReader& r) { r["name"].String(); },
                  "data/levels.json: name: expected a string, found null"},
        ErrorCase{"Vec3OfTwo", R"({"pos": [1, 2]})", [](const DataReader& r) { r["pos"].Vec3(); },
                  "data/levels.json: pos: expected an array of three numbers [x, y, z], found an array"},
        ErrorCase{"Vec3Entry", R"({"pos": [1, "up", 3]})", [](const DataReader& r) { r["pos"].Vec3(); },
                  R"(data/levels.json: pos[1]: expected a number, found "up")"},
        ErrorCase{"OptionalOfTheWrongType", R"({"speed": "fast"})",
                  [](const DataReader& r) { r.Float("speed", 1.0f); },
                  R"(data/levels.json: speed: expected a number, found "fast")"},
        ErrorCase{"BoolFromANumber", R"({"fog": 1})", [](const DataReader& r) { r.Bool("fog", false); },
                  "data/levels.json: fog: expected true or false, found 1"},
        ErrorCase{"UnknownField", R"({"name": "a", "coinz": 3})",
                  [](const DataReader& r) { r.AllowOnlyFields({"name", "coins"}); },
                  "data/levels.json: coinz: expected one of the fields name, coins"},
        ErrorCase{"NestedOneLevelTooDeep", "{\"a\": " + std::string(32, '[') + std::string(32, ']') + "}", Ignore,
                  "data/levels.json: arrays and objects are nested deeper than 32 levels"},
        ErrorCase{"NestedFarTooDeep", std::string(100000, '['), Ignore,
                  "data/levels.json: arrays and objects are nested deeper than 32 levels"},
        ErrorCase{"TextTooLong", "{\"name\": \"" + std::string(257, 'x') + "\"}",
                  [](const DataReader& r) { r["name"].String(); },
                  "data/levels.json: name: expected a text of at most 256 characters, found one of 257"},
        ErrorCase{"TooManyEntries", R"({"levels": [1, 2, 3]})", [](const DataReader& r) { r["levels"].Size(1, 2); },
                  "data/levels.json: levels: expected from 1 to 2 entries, found 3"},
        ErrorCase{"CallerRangeCheck", R"({"items": [{"cost": -5}]})",
                  [](const DataReader& r) {
                      DataReader cost = r["items"][0]["cost"];
                      // Int accepts -5, since it fits in 32 bits; narrower limits are the caller's
                      // job. Fail takes just the expectation, and the message puts the file, the
                      // path and the word expected before it.
                      if (cost.Int() < 0) cost.Fail("a value >= 0");
                  },
                  "data/levels.json: items[0].cost: expected a value >= 0"}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) { return info.param.name; });

// The accepting side of two limits in the table above: one object plus 31 arrays is exactly 32
// levels, and the text has exactly 256 characters. One more of either is an error.
TEST(DataReader, TheDeepestAndLongestValuesAllowedStillRead) {
    const std::string deepest = "{\"a\": " + std::string(31, '[') + std::string(31, ']') + "}";
    EXPECT_TRUE(DataReader::Parse(deepest, "deep.json")["a"].IsArray());
    const std::string longest(256, 'x');
    EXPECT_EQ(DataReader::Parse("{\"name\": \"" + longest + "\"}", "long.json")["name"].String(), longest);
}

// what() joins file, path and problem with colons; here the last two are read on their own,
// without the file name in front.
TEST(DataReader, ErrorFieldsCarryTheirPartsSeparately) {
    DataReader root = DataReader::Parse(R"({"levels": [{"prefab": 1}]})", "data/levels.json");
    try {
        root["levels"][0]["prefab"].String();
        FAIL();
    } catch (const DataError& e) {
        EXPECT_EQ(e.path, "levels[0].prefab");
        EXPECT_EQ(e.problem, "expected a string, found 1");
    }
}

TEST(DataReader, ReadsCorrectValuesAndDefaults) {
    DataReader root = DataReader::Parse(R"({
        "name": "Level 1", "coins": 2.0, "low": -2147483648, "speed": 3, "fog": true,
        "camera": [0, 12.5, -8], "skip": null,
        "sizes": {"upper": 10, "lower": 14}
    })",
                                        "data/level.json");
    EXPECT_EQ(root["name"].String(), "Level 1");
    // A float with a whole value counts as an integer, so 2.0 reads as 2, while 2.5 is an error in
    // the table above.
    EXPECT_EQ(root["coins"].Int(), 2);
    EXPECT_EQ(root["low"].Int(), INT32_MIN);
    EXPECT_FLOAT_EQ(root["speed"].Float(), 3.0f);
    EXPECT_TRUE(root["fog"].Bool());
    EXPECT_EQ(root["camera"].Vec3(), glm::vec3(0.0f, 12.5f, -8.0f));

    // With a default, an absent or null field gives the default and a present one its own value. A
    // present field of the wrong type still throws, as the OptionalOfTheWrongType row shows.
    EXPECT_EQ(root.Int("missing", 7), 7);
    EXPECT_EQ(root.Int("skip", 7), 7);  // null reads as absent
    EXPECT_EQ(root.Int("coins", 7), 2);
    EXPECT_EQ(root.String("missing", "x"), "x");
    EXPECT_EQ(root.Vec3("missing", glm::vec3(1.0f)), glm::vec3(1.0f));
    EXPECT_TRUE(root.Has("fog"));
    EXPECT_FALSE(root.Has("skip"));
    EXPECT_FALSE(root.Optional("missing").has_value());

    // Member order is the file's, not alphabetical.
    EXPECT_THAT(root["sizes"].Fields(), ::testing::ElementsAre("upper", "lower"));
    std::vector<std::string> paths;
    root["sizes"].ForEachField([&](const std::string&, const DataReader& v) { paths.push_back(v.Path()); });
    EXPECT_THAT(paths, ::testing::ElementsAre("sizes.upper", "sizes.lower"));
    // upper and lower are not listed and still nothing is thrown: the check covers the fields of
    // this object, not those of objects inside it.
    EXPECT_NO_THROW(root.AllowOnlyFields({"name", "coins", "low", "speed", "fog", "camera", "skip", "sizes"}));
}

TEST(DataReader, ReaderKeepsItsDocumentAlive) {
    // The root reader is a temporary, gone at the end of this statement. level has to keep the
    // parsed document and the file name alive by itself, or the reads below would touch freed
    // memory.
    DataReader level = DataReader::Parse(R"({"levels": [{"name": "a"}]})", "data/levels.json")["levels"][0];
    EXPECT_EQ(level["name"].String(), "a");
    EXPECT_EQ(level.File(), "data/levels.json");
}

class DataFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the X characters in place, so it needs a writable string, and pattern
        // holds the real folder name only after the call.
        std::string pattern = (fs::temp_directory_path() / "sinkhole-data-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(DataFileTest, LoadFileNamesTheFileInEveryError) {
    const fs::path file = dir / "tuning.json";
    std::ofstream(file) << "{\n  \"speed\": 4,\n  \"turn\": ,\n}\n";
    try {
        DataReader::LoadFile(file);
        FAIL();
    } catch (const DataError& e) {
        EXPECT_THAT(e.what(), ::testing::StartsWith(file.string() + ": syntax error at line 3, column 11: "));
    }

    std::ofstream(file, std::ios::trunc) << R"({"speed": 4})";
    EXPECT_EQ(DataReader::LoadFile(file)["speed"].Int(), 4);

    // The sizes are written out in the text: 4194304 is 4 * 1024 * 1024. Changing kMaxFileBytes
    // means changing this message too.
    const struct {
        fs::path path;
        std::string says;
    } unreadable[] = {
        {dir, dir.string() + ": is a folder, not a data file"},
        {dir / "huge.json", (dir / "huge.json").string() + ": the file is 4194305 bytes, more than the 4194304 a data file may hold"},
    };
    std::ofstream(dir / "huge.json").close();
    // resize_file needs an existing file, hence the empty one made above. It pads the file with
    // zero bytes to one past the limit.
    fs::resize_file(dir / "huge.json", DataReader::kMaxFileBytes + 1);
    for (const auto& c : unreadable) {
        try {
            DataReader::LoadFile(c.path);
            ADD_FAILURE() << c.path;
        } catch (const DataError& e) {
            EXPECT_EQ(std::string(e.what()), c.says);
        }
    }

    // The inner catch checks the text and rethrows, so EXPECT_THROW still sees the exception. If
    // LoadFile threw nothing, EXPECT_THROW would report that.
    EXPECT_THROW(
        {
            try {
                DataReader::LoadFile(dir / "absent.json");
            } catch (const DataError& e) {
                EXPECT_STREQ(e.what(), ((dir / "absent.json").string() +
                                        ": cannot open the file (No such file or directory)")
                                           .c_str());
                throw;
            }
        },
        DataError);
}

}  // namespace
}  // namespace engine
