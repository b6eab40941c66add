// The SQLite save file: persistence, transactions, clamping, and what happens to files that are
// not (or no longer) our save. Every test works in its own temporary folder.
#include "platform/store/SaveFile.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <fstream>
#include <functional>
#include <random>
#include <regex>
#include <sstream>

#include "platform/core/PrintableText.h"
#include "platform/store/SaveSession.h"
#include "platform/store/SqliteBackend.h"
#include "SmallDisk.h"
#include "support/SaveFileCopy.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Values = std::map<std::string, int32_t>;

// Binary mode keeps the bytes exact for comparison. A missing file reads as an empty string, just
// like an empty one.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Replaces any earlier content. The temporary stream closes at the end of the statement, so the
// bytes are in the file when this returns. The folder must exist already: a failed open goes
// unreported.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Runs `sql` on `file` through a plain connection, as another tool would. With `keepWal` the
// connection closes without checkpointing, leaving a -wal file behind as after a crash.
void RawExec(const fs::path& file, const std::string& sql, bool keepWal = false) {
    // SQLite creates a missing file but not a missing folder, so callers create the folder first.
    // The ASSERT leaves only this helper, not the calling test.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    if (keepWal) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // `error` stays null on success, and sqlite3_free accepts null.
    sqlite3_free(error);
    sqlite3_close(db);
}

// Returns -1 when the query cannot run, which keeps a missing table apart from an empty one.
// `table` is pasted into the SQL, so a caller may append a WHERE clause to it.
int64_t RawCount(const fs::path& file, const std::string& table) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_stmt* query = nullptr;
    int64_t count = -1;
    if (sqlite3_prepare_v2(db, ("SELECT count(*) FROM " + table).c_str(), -1, &query, nullptr) == SQLITE_OK &&
        sqlite3_step(query) == SQLITE_ROW) {
        count = sqlite3_column_int64(query, 0);
    }
    // The statement has to go first: sqlite3_close refuses to close a connection that still has an
    // unfinalized one.
    sqlite3_finalize(query);
    sqlite3_close(db);
    return count;
}

// Page number, counted from 1, where the b-tree of a table or index starts, or -1 if there is no
// such name. With only a few rows the whole tree fits in that page, so the stored keys can be
// found there.
int64_t RootPage(const fs::path& file, const std::string& name) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_stmt* query = nullptr;
    int64_t page = -1;
    if (sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_schema WHERE name = ?1", -1, &query, nullptr) == SQLITE_OK &&
        sqlite3_bind_text(query, 1, name.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK && sqlite3_step(query) == SQLITE_ROW)
        page = sqlite3_column_int64(query, 0);
    sqlite3_finalize(query);
    sqlite3_close(db);
    return page;
}

// Flips the bits `mask` (the lowest by default) of the third letter of `text` where it is stored
// in page `page` (from 1, 4096 bytes, the size our saves use).
void FlipBitOfTextInPage(const fs::path& file, const std::string& text, int64_t page, char mask = 1) {
    std::string bytes = ReadBytes(file);
    const size_t begin = static_cast<size_t>(page - 1) * 4096;
    const size_t at = bytes.find(text, begin);
    ASSERT_TRUE(at != std::string::npos && at < begin + 4096) << text << " is not in page " << page;
    bytes[at + 2] = static_cast<char>(bytes[at + 2] ^ mask);
    WriteBytes(file, bytes);
}

class SaveFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X characters, so it needs a mutable buffer, and
        // `pattern` holds the real path afterwards.
        std::string pattern = (fs::temp_directory_path() / "sinkhole-store-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        file = dir / "sinkhole" / "save.db";  // the folder does not exist yet
    }
    void TearDown() override { fs::remove_all(dir); }

    // Opens the save expecting it to be fine as it is.
    std::unique_ptr<KeyValueStore> OpenClean() {
        OpenResult result = OpenSaveFile(file);
        EXPECT_NE(result.store, nullptr) << result.message;
        EXPECT_EQ(result.message, "");
        return std::move(result.store);
    }
    // The files set aside for `why` ("corrupt": damaged or foreign; "replaced" in play).
    std::vector<fs::path> AsideFiles(const std::string& why = "corrupt") const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(file.parent_path())) {
            const std::string name = entry.path().filename().string();
            if (name.find("." + why + "-") != std::string::npos && !name.ends_with("-wal") && !name.ends_with("-shm")) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    fs::path dir, file;
};

TEST_F(SaveFileTest, CommittedWritesSurviveReopeningAndUncommittedOnesDoNot) {
    // Pasted into a statement, this key would end it and drop the table. It comes back unchanged
    // only if keys are treated as data.
    const std::string trickyKey = "x'); DROP TABLE sinkhole_kv; --";
    {
        auto store = OpenClean();
        EXPECT_EQ(store->GetInt("money"), 0);
        store->SetInt("money", 100);
        store->SetInt(trickyKey, -1);
        store->SetInt("L1env3", 7);
        ASSERT_TRUE(store->Commit());
        store->SetInt("money", 250);  // replaces a stored row
        ASSERT_TRUE(store->Commit());
        // Still pending when the block destroys the store, so it must be absent after reopening.
        store->SetInt("level", 5);  // quits without committing
    }
    auto reopened = OpenClean();
    EXPECT_EQ(reopened->All(), (Values{{"L1env3", 7}, {"money", 250}, {trickyKey, -1}}));
}

TEST_F(SaveFileTest, ValuesOutsideThe32BitRangeReadBackClamped) {
    // Opens and closes once so that the file and its table exist for the raw insert.
    OpenClean().reset();
    // SQLite keeps integers of up to 64 bits, while the store returns int32_t. 5000000000 is above
    // 2147483647 and reads back as that limit.
    RawExec(file, "INSERT INTO sinkhole_kv VALUES ('big', 5000000000), ('small', -5000000000), ('ok', -7)");
    auto store = OpenClean();
    EXPECT_EQ(store->All(), (Values{{"big", INT32_MAX}, {"ok", -7}, {"small", INT32_MIN}}));
}

TEST_F(SaveFileTest, AFailedCommitRollsBackEveryWriteOfItAndKeepsThemPending) {
    testing_disk::SmallDisk disk(file.parent_path().parent_path());
    fs::create_directories(file.parent_path());
    auto store = OpenClean();
    store->SetInt("a", 1);
    ASSERT_TRUE(store->Commit());
    disk.LeaveFree(0);  // the disk is full: not even the log can grow
    store->SetInt("a", 2);
    for (int key = 0; key < 200; ++key) store->SetInt("b" + std::to_string(key), key);
    EXPECT_FALSE(store->Commit());
    EXPECT_TRUE(store->HasPendingWrites());
    {
        OpenResult meanwhile = OpenSaveFile(testing_support::CopyOfSave(file, dir / "crash.db"));
        ASSERT_NE(meanwhile.store, nullptr) << meanwhile.message;
        EXPECT_EQ(meanwhile.store->All(), (Values{{"a", 1}}));
    }
    fs::remove(dir / "crash.db");
    disk.Unlimited();
    ASSERT_TRUE(store->Commit());
    store.reset();
    auto reopened = OpenClean();
    EXPECT_EQ(reopened->GetInt("a"), 2);
    EXPECT_EQ(reopened->GetInt("b199"), 199);
}

TEST_F(SaveFileTest, AnEmptyFileIsAFreshSave) {
    fs::create_directories(file.parent_path());
    // SQLite takes a file of zero bytes for a new database, so nothing is there to be rejected.
    WriteBytes(file, "");
    auto store = OpenClean();
    EXPECT_TRUE(store->All().empty());
    EXPECT_TRUE(AsideFiles().empty());
}

// A file we must not use: how to make it, and the word the message uses for it.
struct RejectedFile {
    std::string name;
    std::function<void(const fs::path&)> make;
    std::string verdict;
};

// GoogleTest finds this overload by argument type and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const RejectedFile& file, std::ostream* out) { *out << file.name; }

// The fixed seed gives the same bytes on every run, so a failure can be repeated.
std::string RandomBytes(size_t count) {
    std::mt19937 random(12345);
    std::string bytes(count, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    return bytes;
}

// Leaves out `user_version`, so that each case can append the layout version it needs.
const std::string kOurLayout =
    "CREATE TABLE sinkhole_kv (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
    "PRAGMA application_id = 1397442636;";

class RejectedSaveFileTest : public SaveFileTest, public ::testing::WithParamInterface<RejectedFile> {};

TEST_P(RejectedSaveFileTest, IsMovedAsideIntactWithItsSideFilesAndAFreshSaveStarts) {
    fs::create_directories(file.parent_path());
    GetParam().make(file);
    // Taken before the save is opened, since the point is that opening leaves the rejected file
    // byte for byte as it was.
    const std::string originalBytes = ReadBytes(file);
    const fs::path wal = fs::path(file.string() + "-wal");
    const bool hadWal = fs::exists(wal);
    const std::string originalWal = hadWal ? ReadBytes(wal) : "";

    OpenResult result = OpenSaveFile(file);
    ASSERT_NE(result.store, nullptr) << result.message;

    const std::vector<fs::path> aside = AsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(std::regex_match(aside[0].filename().string(), std::regex(R"(save\.db\.corrupt-\d{8}-\d{6})")))
        << aside[0];
    EXPECT_EQ(ReadBytes(aside[0]), originalBytes);
    if (hadWal) {
        // SQLite finds a write-ahead log by the database's name plus "-wal", so the log must be
        // renamed along with its database to stay usable.
        EXPECT_EQ(ReadBytes(aside[0].string() + "-wal"), originalWal);
    }
    EXPECT_EQ(result.message, "save file " + file.string() + " " + GetParam().verdict + "; moved it to " +
                                  aside[0].string() + " and started a fresh save");

    // Nothing is carried over in these cases, not even from the file that once held a valid row.
    EXPECT_TRUE(result.store->All().empty());
    result.store->SetInt("money", 5);
    ASSERT_TRUE(result.store->Commit());
    // Closes the connection before the same file is opened again.
    result.store.reset();
    EXPECT_EQ(OpenClean()->GetInt("money"), 5);
}

INSTANTIATE_TEST_SUITE_P(
    Files, RejectedSaveFileTest,
    ::testing::Values(
        RejectedFile{"RandomBytes", [](const fs::path& f) { WriteBytes(f, RandomBytes(8192)); },
                     "is damaged (file is not a database)"},
        RejectedFile{"ShortText", [](const fs::path& f) { WriteBytes(f, "money=100\n"); },
                     "is damaged (file is not a database)"},
        RejectedFile{"TruncatedSave",
                     [](const fs::path& f) {
                         RawExec(f, kOurLayout + "PRAGMA user_version = 1; INSERT INTO sinkhole_kv VALUES ('a', 1);");
                         std::string bytes = ReadBytes(f);
                         // Keeps the 100-byte SQLite header and overwrites the rest at the same
                         // length. The file still passes as a database, so the error is
                         // "malformed" rather than "not a database".
                         WriteBytes(f, bytes.substr(0, 100) + std::string(bytes.size() - 100, '\x55'));
                     },
                     "is damaged (database disk image is malformed)"},
        RejectedFile{"ForeignDatabase",
                     [](const fs::path& f) {
                         RawExec(f, "CREATE TABLE players (name TEXT); INSERT INTO players VALUES ('ann');");
                     },
                     "is not a Sinkhole save (it holds another program's tables: players)"},
        RejectedFile{"ForeignDatabaseWithUncheckpointedWal",
                     [](const fs::path& f) {
                         RawExec(f,
                                 "PRAGMA journal_mode = WAL; CREATE TABLE scores (v INTEGER);"
                                 "INSERT INTO scores VALUES (1);",
                                 /*keepWal=*/true);
                         // Checks the setup: the table was created in the log and never
                         // checkpointed, so its name can reach the message only if the log is read
                         // too.
                         ASSERT_TRUE(fs::exists(f.string() + "-wal"));
                     },
                     "is not a Sinkhole save (it holds another program's tables: scores)"},
        RejectedFile{"OurTableWithOtherColumns",
                     [](const fs::path& f) {
                         // Marker and version are right and only the type of `value` differs, so
                         // the column check alone can reject this file.
                         RawExec(f,
                                 "CREATE TABLE sinkhole_kv (key TEXT PRIMARY KEY NOT NULL, value REAL NOT NULL);"
                                 "PRAGMA application_id = 1397442636; PRAGMA user_version = 1;");
                     },
                     "is not a Sinkhole save (its sinkhole_kv table has other columns)"},
        RejectedFile{"OurTableWithoutOurMarker",
                     [](const fs::path& f) {
                         // The reverse case: the columns match, but without the application id the
                         // table counts as another program's.
                         RawExec(f, "CREATE TABLE sinkhole_kv (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)");
                     },
                     "is not a Sinkhole save (it holds another program's tables: sinkhole_kv)"},
        RejectedFile{"NewerLayoutVersion", [](const fs::path& f) { RawExec(f, kOurLayout + "PRAGMA user_version = 2;"); },
                     "is not a Sinkhole save (its layout version is 2, this build reads version 1)"}),
    [](const ::testing::TestParamInfo<RejectedFile>& info) { return info.param.name; });

// One flipped bit that the quick check at open does not see: in the table's copy of a key the
// game reads its money under a renamed key (and writes into it ever after); in the index's copy
// every commit fails. The full check catches both, and the fresh save keeps every value. A copy
// the flip left as something that is not text (its top bit) is not kept: the other copy is.
TEST_F(SaveFileTest, AFlippedBitInTheTableOrTheKeyIndexIsCaughtAtOpenAndEveryValueIsSalvaged) {
    const Values saved{{"L0env3", 1}, {"levelIndex", 4}, {"money", 1234}};
    struct Flip {
        const char* copy;
        char mask;
        const char* flippedKey;  // what the flipped copy reads as, when it is kept
    };
    for (const Flip& flip : {Flip{"sinkhole_kv", 1, "mooey"}, Flip{"sqlite_autoindex_sinkhole_kv_1", 1, "mooey"},
                             Flip{"sinkhole_kv", '\x80', nullptr},
                             Flip{"sqlite_autoindex_sinkhole_kv_1", '\x80', nullptr}}) {
        SCOPED_TRACE(std::string(flip.copy) + (flip.flippedKey ? " low bit" : " top bit"));
        fs::remove_all(file.parent_path());
        {
            auto store = OpenClean();
            for (const auto& [key, value] : saved) store->SetInt(key, value);
            ASSERT_TRUE(store->Commit());
        }
        ASSERT_FALSE(fs::exists(file.string() + "-wal"));  // closing checkpointed everything
        FlipBitOfTextInPage(file, "money", RootPage(file, flip.copy), flip.mask);
        const std::string damagedBytes = ReadBytes(file);

        OpenResult result = OpenSaveFile(file);
        ASSERT_NE(result.store, nullptr) << result.message;
        ASSERT_EQ(AsideFiles().size(), 1u);
        EXPECT_EQ(ReadBytes(AsideFiles()[0]), damagedBytes);
        EXPECT_FALSE(fs::exists(RescueName(file)));
        const size_t kept = flip.flippedKey ? 4 : 3;
        EXPECT_EQ(result.message.rfind("save file " + file.string() + " is damaged (", 0), 0u) << result.message;
        EXPECT_NE(result.message.find("; moved it to " + AsideFiles()[0].string() + " and started a fresh save with the " +
                                      std::to_string(kept) + " values that could still be read"),
                  std::string::npos)
            << result.message;
        // The right key from the copy that kept it, and the flipped one as well when it is text.
        EXPECT_EQ(result.store->GetInt("money"), 1234);
        if (flip.flippedKey) {
            EXPECT_EQ(result.store->GetInt(flip.flippedKey), 1234);
        }
        EXPECT_EQ(result.store->All().size(), kept);
        for (const auto& [key, value] : result.store->All()) {
            EXPECT_TRUE(IsPrintableUtf8(key)) << key;
        }
        EXPECT_EQ(result.store->GetInt("levelIndex"), 4);
        result.store->SetInt("money", 1300);
        EXPECT_TRUE(result.store->Commit());
        result.store.reset();
        EXPECT_EQ(OpenClean()->GetInt("money"), 1300);
    }
}

TEST_F(SaveFileTest, EveryReportIsOneLine) {
    fs::create_directories(file.parent_path());
    RawExec(file, kOurLayout + "PRAGMA user_version = 1; INSERT INTO sinkhole_kv VALUES ('a', 1);");
    std::string bytes = ReadBytes(file);
    const size_t tablePage = static_cast<size_t>(RootPage(file, "sinkhole_kv") - 1) * 4096;
    // The cell count is a big-endian 16-bit number at offset 3 of the page header. Flipping 0x40
    // in its high byte adds 16384, so the page claims far more cells than it holds.
    bytes[tablePage + 3] = static_cast<char>(bytes[tablePage + 3] ^ 0x40);  // its cell count
    WriteBytes(file, bytes);
    OpenResult damaged = OpenSaveFile(file);
    EXPECT_NE(damaged.message.find("is damaged (Page 2: "), std::string::npos) << damaged.message;
    EXPECT_EQ(damaged.message.find('\n'), std::string::npos) << damaged.message;

    std::vector<std::string> lines;
    // A plain file in the folder's place makes creating the folder fail, so the session has to run
    // without a file.
    WriteBytes(dir / "blocker", "a file where the folder should be");
    SaveSession without(dir / "blocker" / "save.db", false, [&](const std::string& line) { lines.push_back(line); });
    EXPECT_FALSE(without.onDisk());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].ends_with("; playing without saving this time")) << lines[0];
    EXPECT_EQ(lines[0].find('\n'), std::string::npos) << lines[0];
}

// A commit that fails in play is said at once, and the whole state goes into a fresh save at the
// same path: nothing waits on the refused file, which is kept aside as it was.
// A save whose every update is refused with `message` (a trigger another program left in it).
void WriteRefusingSave(const fs::path& file, const Values& values, const std::string& message) {
    {
        OpenResult opened = OpenSaveFile(file);
        ASSERT_NE(opened.store, nullptr) << opened.message;
        for (const auto& [key, value] : values) opened.store->SetInt(key, value);
        ASSERT_TRUE(opened.store->Commit());
    }
    RawExec(file, "CREATE TRIGGER refuse BEFORE UPDATE ON sinkhole_kv BEGIN SELECT RAISE(ABORT, '" + message +
                      "'); END");
}

TEST_F(SaveFileTest, ACommitRefusedInPlayMovesTheWholeGameToAFreshSave) {
    WriteRefusingSave(file, {{"money", 100}, {"level", 1}}, "disk says no");
    std::vector<std::string> lines;
    SaveSession save(file, false, [&](const std::string& line) { lines.push_back(line); });
    ASSERT_TRUE(save.onDisk());
    ASSERT_TRUE(lines.empty()) << lines[0];

    save.store().SetInt("money", 250);
    EXPECT_TRUE(save.Commit());
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(AsideFiles().size(), 1u);
    EXPECT_EQ(lines[0], "saving to " + file.string() + " failed (disk says no); moved it to " +
                            AsideFiles()[0].string() + " and saved the whole game to a fresh " + file.string());
    EXPECT_EQ(RawCount(AsideFiles()[0], "sqlite_schema WHERE type = 'trigger'"), 1);

    save.store().SetInt("money", 300);  // play goes on in the fresh file
    EXPECT_TRUE(save.Commit());
    EXPECT_FALSE(fs::exists(file.string() + ".rescue"));
    EXPECT_EQ(lines.size(), 1u);
    OpenResult reopened = OpenSaveFile(testing_support::CopyOfSave(file, dir / "crash.db"));
    ASSERT_NE(reopened.store, nullptr) << reopened.message;
    EXPECT_EQ(reopened.store->All(), (Values{{"level", 1}, {"money", 300}}));
}

// The browser copies the save out after each of these; a frame that wrote nothing copies nothing.
TEST_F(SaveFileTest, OnWrittenFollowsEveryCommitThatChangedTheFilesAndNoOther) {
    WriteRefusingSave(file, {{"money", 100}}, "disk says no");
    SaveSession save(file, false, [](const std::string&) {});
    int written = 0;
    save.onWritten = [&] { ++written; };
    EXPECT_TRUE(save.Commit());  // nothing pending
    EXPECT_EQ(written, 0);
    save.store().SetInt("money", 250);  // refused, then rescued into a fresh file
    EXPECT_TRUE(save.Commit());
    EXPECT_EQ(written, 1);
    save.store().SetInt("money", 300);
    EXPECT_TRUE(save.Commit());
    EXPECT_EQ(written, 2);
    EXPECT_TRUE(save.Commit());
    EXPECT_EQ(written, 2);
    EXPECT_TRUE(save.Checkpoint());  // a fold rewrites the main file
    EXPECT_EQ(written, 3);
}

TEST_F(SaveFileTest, WhenNoFreshSaveCanBeWrittenTheChangesWaitInMemoryAndItIsSaidOnce) {
    WriteRefusingSave(file, {{"money", 100}}, "no");
    std::vector<std::string> lines;
    SaveSession save(file, false, [&](const std::string& line) { lines.push_back(line); });
    fs::create_directories(file.string() + ".rescue");  // where the fresh save would go
    WriteBytes(file.string() + ".rescue/something", "in the way");

    for (int frame = 0; frame < 3; ++frame) {
        save.store().SetInt("money", 200 + frame);
        EXPECT_FALSE(save.Commit());
    }
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("the changes are kept in memory and saving goes on trying"), std::string::npos) << lines[0];
    EXPECT_EQ(save.store().GetInt("money"), 202);

    fs::remove_all(file.string() + ".rescue");
    EXPECT_TRUE(save.Commit());
    ASSERT_EQ(lines.size(), 2u);  // the rescue, once it can be written
    EXPECT_NE(lines[1].find("saved the whole game to a fresh"), std::string::npos) << lines[1];
    EXPECT_EQ(OpenSaveFile(testing_support::CopyOfSave(file, dir / "crash.db")).store->GetInt("money"), 202);
}

TEST_F(SaveFileTest, TheForeignDataIsStillReadableInTheMovedFile) {
    fs::create_directories(file.parent_path());
    RawExec(file, "PRAGMA journal_mode = WAL; CREATE TABLE scores (v INTEGER); INSERT INTO scores VALUES (1), (2);",
            /*keepWal=*/true);
    OpenResult result = OpenSaveFile(file);
    ASSERT_NE(result.store, nullptr) << result.message;
    ASSERT_EQ(AsideFiles().size(), 1u);
    // Both rows were left in the log without a checkpoint. Reading 2 shows that the moved log
    // still belongs to the moved database.
    EXPECT_EQ(RawCount(AsideFiles()[0], "scores"), 2);
}

TEST_F(SaveFileTest, AsideNameCountsUpWhileTheNameOrItsSideFilesAreTaken) {
    // A fixed time makes each call start from the same name, so only the files already present
    // change the result.
    const auto when = std::chrono::system_clock::from_time_t(1766477730);
    fs::create_directories(file.parent_path());
    const fs::path first = AsideName(file, when);
    EXPECT_EQ(first.parent_path(), file.parent_path());
    WriteBytes(first, "old");
    EXPECT_EQ(AsideName(file, when), first.string() + "-2");
    // Only a side file has the second name, yet the name counts as taken: a database moved there
    // would be paired with a log that is not its own.
    WriteBytes(first.string() + "-2-wal", "old wal");
    EXPECT_EQ(AsideName(file, when), first.string() + "-3");
}

TEST_F(SaveFileTest, ASaveLockedByAnotherProgramIsLeftAloneAndReported) {
    {
        auto store = OpenClean();
        store->SetInt("money", 42);
        ASSERT_TRUE(store->Commit());
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    OpenResult result = OpenSaveFile(file);
    EXPECT_EQ(result.store, nullptr);
    EXPECT_TRUE(result.heldElsewhere);
    EXPECT_EQ(result.message, "the save file " + file.string() + " is in use by another copy of the game");
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_TRUE(AsideFiles().empty());
    EXPECT_EQ(OpenClean()->GetInt("money"), 42);
}

TEST_F(SaveFileTest, AFolderThatCannotBeCreatedGivesAMessageAndNoStore) {
    WriteBytes(dir / "blocker", "a file where the folder should be");
    const fs::path blocked = dir / "blocker" / "save.db";
    OpenResult result = OpenSaveFile(blocked);
    EXPECT_EQ(result.store, nullptr);
    EXPECT_NE(result.message.find(blocked.string()), std::string::npos) << result.message;
    // The file in the way belongs to someone else, so it must be neither removed nor replaced.
    EXPECT_EQ(ReadBytes(dir / "blocker"), "a file where the folder should be");
}

// A damaged save with three values, flipped in its table's copy of "levelIndex": a salvage keeps
// "money", "L0env3" and both spellings of the level key.
void WriteDamagedSave(const fs::path& file) {
    {
        OpenResult opened = OpenSaveFile(file);
        ASSERT_NE(opened.store, nullptr) << opened.message;
        for (const auto& [key, value] : Values{{"L0env3", 1}, {"levelIndex", 4}, {"money", 1234}})
            opened.store->SetInt(key, value);
        ASSERT_TRUE(opened.store->Commit());
    }
    FlipBitOfTextInPage(file, "levelIndex", RootPage(file, "sinkhole_kv"));
}

// What a kill at each step of a salvage leaves on disk, and what the next start makes of it: the
// salvaged values are in some file at every step, and the start finds them.
TEST_F(SaveFileTest, AStartAfterASalvageCutShortAtAnyStepKeepsEveryValue) {
    struct Cut {
        const char* name;
        std::function<void(const fs::path& file)> leave;
        std::string said;  // how the start's line begins ("" for no line)
    };
    auto salvagedValues = [](const fs::path& file) { return *SqliteBackend::ReadValues(file); };
    const Cut cuts[] = {
        {"the rescue is written, the damaged file not yet moved",
         [&](const fs::path& f) { ASSERT_EQ(WriteWholeSave(RescueName(f), salvagedValues(f)), ""); },
         "save file " + file.string() + " is damaged ("},
        {"the damaged file is moved aside, the rescue not yet in its place",
         [&](const fs::path& f) {
             ASSERT_EQ(WriteWholeSave(RescueName(f), salvagedValues(f)), "");
             ASSERT_EQ(MoveSaveFile(f, AsideName(f, std::chrono::system_clock::now())), "");
         },
         "the save file " + file.string() + " was empty after a repair that was cut short; recovered its 4 values from " +
             RescueName(file).string()},
        // The order an older build used: aside first, then an empty fresh save, then the values.
        {"an older build moved the damaged file aside and started an empty save",
         [&](const fs::path& f) {
             ASSERT_EQ(MoveSaveFile(f, AsideName(f, std::chrono::system_clock::now())), "");
             ASSERT_EQ(SqliteBackend::Open(f).status, SqliteBackend::OpenStatus::Opened);
         },
         "the save file " + file.string() + " was empty after a repair that was cut short; recovered its 4 values from " +
             file.string() + ".corrupt-"},
    };
    for (const Cut& cut : cuts) {
        SCOPED_TRACE(cut.name);
        fs::remove_all(file.parent_path());
        WriteDamagedSave(file);
        cut.leave(file);
        OpenResult result = OpenSaveFile(file);
        ASSERT_NE(result.store, nullptr) << result.message;
        EXPECT_EQ(result.message.rfind(cut.said, 0), 0u) << result.message;
        EXPECT_EQ(result.message.find('\n'), std::string::npos);
        EXPECT_EQ(result.store->GetInt("money"), 1234);
        EXPECT_EQ(result.store->GetInt("levelIndex"), 4);
        EXPECT_EQ(result.store->GetInt("L0env3"), 1);
        EXPECT_FALSE(fs::exists(RescueName(file)));
        result.store.reset();
        EXPECT_EQ(OpenClean()->GetInt("money"), 1234);  // and the next start finds it all in place
    }
}

TEST_F(SaveFileTest, AnEmptySaveDoesNotTakeValuesFromAnOlderSetAsideFile) {
    WriteDamagedSave(file);
    ASSERT_EQ(MoveSaveFile(file, AsideName(file, std::chrono::system_clock::now() - std::chrono::hours(2))), "");
    ASSERT_EQ(SqliteBackend::Open(file).status, SqliteBackend::OpenStatus::Opened);  // the player started afresh
    EXPECT_TRUE(OpenClean()->All().empty());
    fs::remove(file);
    EXPECT_TRUE(OpenClean()->All().empty());
}

// A cleaner app, a sync tool or the player takes the file away while the game runs: the next
// commit notices and the whole game goes into a fresh save at the path.
TEST_F(SaveFileTest, ASaveDeletedMovedOrReplacedInPlayIsWrittenWholeToThePathAgain) {
    struct Loss {
        const char* name;
        std::function<void(const fs::path& file)> happen;
    };
    const Loss losses[] = {
        {"deleted", [](const fs::path& f) { fs::remove(f); }},
        {"deleted with its log", [](const fs::path& f) { RemoveSaveFile(f); }},
        {"moved", [&](const fs::path& f) { fs::rename(f, dir / "moved.db"); }},
        {"replaced", [](const fs::path& f) {
             WriteBytes(f.string() + ".new", "someone else's file");
             fs::rename(f.string() + ".new", f);
         }},
        {"its folder deleted", [](const fs::path& f) { fs::remove_all(f.parent_path()); }},
    };
    for (const Loss& loss : losses) {
        SCOPED_TRACE(loss.name);
        fs::remove_all(file.parent_path());
        fs::remove(dir / "moved.db");
        std::vector<std::string> lines;
        SaveSession save(file, false, [&](const std::string& line) { lines.push_back(line); });
        save.store().SetInt("money", 100);
        save.store().SetInt("level", 1);
        ASSERT_TRUE(save.Commit());
        loss.happen(file);

        save.store().SetInt("money", 150);
        EXPECT_TRUE(save.Commit());
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].rfind("the save file " + file.string() + " was deleted, moved or replaced while the game ran; ", 0),
                  0u)
            << lines[0];
        EXPECT_TRUE(AsideFiles().empty());
        const std::vector<fs::path> aside = AsideFiles("replaced");
        if (std::string(loss.name) == "replaced") {
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_EQ(ReadBytes(aside[0]), "someone else's file");
        } else {
            EXPECT_TRUE(aside.empty());
        }
        save.store().SetInt("level", 2);  // play goes on in the fresh file
        EXPECT_TRUE(save.Commit());
        EXPECT_EQ(lines.size(), 1u);
        OpenResult copy = OpenSaveFile(testing_support::CopyOfSave(file, dir / "crash.db"));
        ASSERT_NE(copy.store, nullptr) << copy.message;
        EXPECT_EQ(copy.store->All(), (Values{{"level", 2}, {"money", 150}}));
    }
}

// The log is folded back long before it could fill a small disk, so a few hundred KiB of free
// space keep a whole long run.
TEST_F(SaveFileTest, AFewHundredKibOfFreeSpaceKeepEveryValueOfALongRun) {
    testing_disk::SmallDisk disk(file.parent_path().parent_path());
    std::vector<std::string> lines;
    SaveSession save(file, false, [&](const std::string& line) { lines.push_back(line); });
    for (int key = 0; key < 150; ++key) save.store().SetInt("site" + std::to_string(key) + "_wood", key);
    ASSERT_TRUE(save.Commit());
    disk.LeaveFree(300 << 10);
    uintmax_t largestLog = 0;
    for (int frame = 1; frame <= 3000; ++frame) {
        save.store().SetInt("money", frame);
        save.store().SetInt("site" + std::to_string(frame % 150) + "_wood", frame);
        ASSERT_TRUE(save.Commit()) << "frame " << frame << ": " << (lines.empty() ? "" : lines.back());
        largestLog = std::max(largestLog, fs::file_size(file.string() + "-wal"));
    }
    EXPECT_TRUE(lines.empty()) << lines[0];
    EXPECT_LE(largestLog, uintmax_t{40 * 4120});
    disk.Unlimited();
    OpenResult copy = OpenSaveFile(testing_support::CopyOfSave(file, dir / "crash.db"));
    ASSERT_NE(copy.store, nullptr) << copy.message;
    EXPECT_EQ(copy.store->GetInt("money"), 3000);
    EXPECT_EQ(copy.store->GetInt("site0_wood"), 3000);
    EXPECT_EQ(copy.store->All().size(), 151u);
}

TEST_F(SaveFileTest, OnAFullDiskTheChangesWaitInMemoryAndNoEmptyRescueFileIsLeft) {
    testing_disk::SmallDisk disk(file.parent_path().parent_path());
    std::vector<std::string> lines;
    SaveSession save(file, false, [&](const std::string& line) { lines.push_back(line); });
    save.store().SetInt("money", 100);
    ASSERT_TRUE(save.Commit());
    disk.LeaveFree(0);
    for (int key = 0; key < 300; ++key) save.store().SetInt("key" + std::to_string(key), key);
    EXPECT_FALSE(save.Commit());
    EXPECT_FALSE(save.Commit());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("the changes are kept in memory and saving goes on trying"), std::string::npos) << lines[0];
    EXPECT_FALSE(fs::exists(RescueName(file)));
    EXPECT_FALSE(fs::exists(RescueName(file).string() + "-wal"));

    disk.Unlimited();
    EXPECT_TRUE(save.Commit());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "saving to " + file.string() + " works again");
    OpenResult copy = OpenSaveFile(testing_support::CopyOfSave(file, dir / "crash.db"));
    EXPECT_EQ(copy.store->All().size(), 301u);
}

// Another copy of the game on the same save (a second launch, a second window) is refused and
// changes nothing, a reset included; the first goes on saving.
TEST_F(SaveFileTest, ASecondSessionOnAHeldSaveIsRefusedAndTouchesNothing) {
    SaveSession first(file, false, [](const std::string&) {});
    first.store().SetInt("money", 100);
    ASSERT_TRUE(first.Commit());
    for (bool reset : {false, true}) {
        std::vector<std::string> lines;
        SaveSession second(file, reset, [&](const std::string& line) { lines.push_back(line); });
        EXPECT_TRUE(second.heldByAnotherProcess());
        EXPECT_FALSE(second.onDisk());
        EXPECT_TRUE(second.store().All().empty());
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], "the save file " + file.string() +
                                " is in use by another copy of the game; close it and start again");
    }
    first.store().SetInt("money", 200);
    ASSERT_TRUE(first.Commit());
    EXPECT_TRUE(AsideFiles().empty());
    EXPECT_EQ(OpenSaveFile(testing_support::CopyOfSave(file, dir / "crash.db")).store->GetInt("money"), 200);
}

TEST_F(SaveFileTest, AReadOnlySaveIsPlayedFromItsValuesAndSaidOnce) {
    {
        SaveSession save(file, false, [](const std::string&) {});
        save.store().SetInt("money", 500);
        save.store().SetInt("level", 3);
        ASSERT_TRUE(save.Commit());
        // A crash image: the last commit still only in the log.
        save.store().SetInt("money", 700);
        ASSERT_TRUE(save.Commit());
        testing_support::CopyOfSave(file, dir / "sinkhole" / "crashed.db");
    }
    for (const fs::path& save : {file, dir / "sinkhole" / "crashed.db"}) {
        SCOPED_TRACE(save.filename().string());
        const std::string bytes = ReadBytes(save);
        testing_disk::SmallDisk disk(dir);
        disk.ReadOnly(true);
        std::vector<std::string> lines;
        SaveSession session(save, false, [&](const std::string& line) { lines.push_back(line); });
        EXPECT_FALSE(session.onDisk());
        EXPECT_EQ(session.store().GetInt("money"), 700);
        EXPECT_EQ(session.store().GetInt("level"), 3);
        session.store().SetInt("money", 800);
        EXPECT_TRUE(session.Commit());
        EXPECT_TRUE(session.Checkpoint());
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], "the save file " + save.string() +
                                " is read-only: playing with its 2 values, and nothing will be saved this time");
        EXPECT_EQ(ReadBytes(save), bytes);
    }
}

// Reads the main file as a backup that copies it alone would hold it.
Values MainFileAlone(const fs::path& file, const fs::path& copy) {
    fs::remove(copy);
    fs::remove(copy.string() + "-wal");
    fs::copy_file(file, copy);
    OpenResult opened = OpenSaveFile(copy);
    return opened.store ? opened.store->All() : Values{};
}

TEST_F(SaveFileTest, AfterAPauseOrACheckpointTheMainFileAloneHoldsEverything) {
    SaveSession save(file, false, [](const std::string&) {});
    Values all;
    for (int key = 0; key < 146; ++key) {
        save.store().SetInt("key" + std::to_string(key), key);
        all["key" + std::to_string(key)] = key;
    }
    ASSERT_TRUE(save.Commit());
    save.store().SetInt("money", 10);
    all["money"] = 10;
    save.store().RequestCheckpoint();  // the game pauses
    ASSERT_TRUE(save.Commit());
    EXPECT_EQ(MainFileAlone(file, dir / "backup.db"), all);
    EXPECT_EQ(fs::file_size(file.string() + "-wal"), 0u);

    save.store().SetInt("money", 20);
    all["money"] = 20;
    ASSERT_TRUE(save.Checkpoint());  // going to the background, or the exit
    EXPECT_EQ(MainFileAlone(file, dir / "backup.db"), all);

    // Every few minutes of play that wrote something: the commit after the time is up folds.
    save.SetCheckpointEvery(std::chrono::hours(1));
    save.store().SetInt("money", 30);
    ASSERT_TRUE(save.Commit());
    EXPECT_NE(MainFileAlone(file, dir / "backup.db").at("money"), 30);
    save.SetCheckpointEvery(std::chrono::seconds(0));
    save.store().SetInt("money", 40);
    all["money"] = 40;
    ASSERT_TRUE(save.Commit());  // play wrote since the last fold, and the time is up
    EXPECT_EQ(MainFileAlone(file, dir / "backup.db"), all);
}

// A main file put back from an older copy beside the log of a later, killed run: the log would
// undo the restore (or mix the two), so it is set aside unread. Its own log is still replayed.
TEST_F(SaveFileTest, ALogBesideAMainFileItWasNotWrittenOnIsSetAsideUnread) {
    {
        SaveSession save(file, false, [](const std::string&) {});
        save.store().SetInt("money", 100);
        ASSERT_TRUE(save.Commit());
    }
    fs::copy_file(file, dir / "backup.db");
    const fs::path crashed = dir / "sinkhole" / "crashed.db";
    {
        SaveSession save(file, false, [](const std::string&) {});
        save.store().SetInt("money", 150);
        ASSERT_TRUE(save.Checkpoint());
        save.store().SetInt("money", 200);
        ASSERT_TRUE(save.Commit());
        testing_support::CopyOfSave(file, crashed);  // killed here
    }
    ASSERT_GT(fs::file_size(crashed.string() + "-wal"), 0u);
    {
        const fs::path own = dir / "own.db";
        testing_support::CopyOfSave(crashed, own);
        OpenResult result = OpenSaveFile(own);
        EXPECT_EQ(result.message, "");
        EXPECT_EQ(result.store->GetInt("money"), 200);
    }
    const std::string log = ReadBytes(crashed.string() + "-wal");
    fs::copy_file(dir / "backup.db", crashed, fs::copy_options::overwrite_existing);  // the restore

    OpenResult result = OpenSaveFile(crashed);
    ASSERT_NE(result.store, nullptr) << result.message;
    EXPECT_EQ(result.store->GetInt("money"), 100);
    std::vector<fs::path> logs;
    for (const auto& entry : fs::directory_iterator(crashed.parent_path()))
        if (entry.path().filename().string().starts_with("crashed.db.foreign-log-")) logs.push_back(entry.path());
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(ReadBytes(logs[0]), log);
    EXPECT_EQ(result.message, "the log beside the save file " + crashed.string() +
                                  " does not belong to it (it was written on another state of the file); moved it to " +
                                  logs[0].string() + " unread and went on from the main file");
}

// Logs that do belong are replayed as always: an older build's (no stamps in either file), and
// one whose fold at open a full disk refused, on the run after.
TEST_F(SaveFileTest, ALogThatBelongsToItsMainFileIsReplayedWithoutAWord) {
    fs::create_directories(file.parent_path());
    RawExec(file, kOurLayout + "PRAGMA user_version = 1; PRAGMA journal_mode = WAL; INSERT INTO sinkhole_kv VALUES ('money', 40);",
            /*keepWal=*/true);
    ASSERT_GT(fs::file_size(file.string() + "-wal"), 0u);
    EXPECT_EQ(OpenClean()->GetInt("money"), 40);

    const fs::path crashed = dir / "sinkhole" / "crashed.db";
    {
        SaveSession save(file, false, [](const std::string&) {});
        save.store().SetInt("money", 60);
        // Pages the main file does not have yet: folding them in needs room on the disk.
        for (int key = 0; key < 300; ++key) save.store().SetInt("key" + std::to_string(key), key);
        ASSERT_TRUE(save.Commit());
        testing_support::CopyOfSave(file, crashed);
    }
    {
        testing_disk::SmallDisk disk(dir);
        disk.LeaveFree(0);
        const uintmax_t logBefore = fs::file_size(crashed.string() + "-wal");
        SaveSession save(crashed, false, [](const std::string& line) { ADD_FAILURE() << line; });
        EXPECT_EQ(save.store().GetInt("money"), 60);
        EXPECT_EQ(fs::file_size(crashed.string() + "-wal"), logBefore);  // the fold was refused
        save.store().SetInt("money", 70);
        disk.LeaveFree(64 << 10);
        ASSERT_TRUE(save.Commit());
        testing_support::CopyOfSave(crashed, dir / "sinkhole" / "again.db");
    }
    OpenResult again = OpenSaveFile(dir / "sinkhole" / "again.db");
    EXPECT_EQ(again.message, "");
    EXPECT_EQ(again.store->GetInt("money"), 70);
}

TEST_F(SaveFileTest, RemoveSaveFileTakesTheSideFilesWithIt) {
    OpenClean().reset();
    // Made by hand, since the store was closed above and these files need not exist any more.
    WriteBytes(file.string() + "-wal", "stale");
    WriteBytes(file.string() + "-shm", "stale");
    EXPECT_EQ(RemoveSaveFile(file), "");
    EXPECT_TRUE(fs::is_empty(file.parent_path()));
    EXPECT_EQ(RemoveSaveFile(file), "");  // nothing there is fine too
}

// Restores an environment variable when the test ends.
class ScopedEnv {
public:
    // A null `value` unsets the variable. The old value is copied because setenv may invalidate
    // the pointer from getenv. `name` is kept as a bare pointer, so it must outlive the object, as
    // a string literal does.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    // Empty means the variable was not set, which differs from set to an empty string; the
    // destructor unsets it in the first case only.
    std::optional<std::string> old_;
};

TEST(DefaultSavePath, FollowsXdgDataHomeThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        fs::path expected;
    };
    // An empty or relative XDG_DATA_HOME counts as unset. With neither variable the path is a bare
    // file name, relative to the working directory.
    const Case cases[] = {
        {"/data/me", "/home/me", "/data/me/sinkhole/save.db"},
        {"", "/home/me", "/home/me/.local/share/sinkhole/save.db"},
        {"relative/dir", "/home/me", "/home/me/.local/share/sinkhole/save.db"},  // XDG allows absolute only
        {nullptr, "/home/me", "/home/me/.local/share/sinkhole/save.db"},
        {nullptr, nullptr, "sinkhole-save.db"},
    };
    for (const Case& c : cases) {
        // Both guards end with each pass, so one case's settings never reach the next.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(DefaultSavePath(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
}

}  // namespace
}  // namespace engine
