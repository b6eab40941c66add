#pragma once
// The save file: a SQLite database that holds one table of our own, `sinkhole_kv(key, value)`,
// marked as ours by `PRAGMA application_id` and versioned by `PRAGMA user_version`.
//
// Open checks that the file is a readable database laid out the way this build writes it and
// that it passes SQLite's full integrity check (which also compares the key index with the
// table), and tells the caller what it found instead of guessing: only `SaveFile`
// (OpenSaveFile) decides to move a bad file aside. From a damaged file of our layout it reads
// every row it still can (see OpenOutcome::salvaged). The file runs in WAL mode with
// synchronous=FULL: a commit that returned survives a killed process and a power cut alike (one
// sync of the log per commit that wrote something). Keys are always bound parameters, never
// pasted into SQL.
//
// Held for the whole run: the connection runs in exclusive locking mode and takes the write lock
// at open, so a second process (another copy of the game) gets `Busy` and never writes in
// between. The write-ahead log stays small: it is folded back into the main file (a truncating
// checkpoint) when it passes kLogPagesBeforeCheckpoint pages, at open, on Checkpoint(), when a
// commit finds the disk full (then the commit is tried once more) and at close. Each log starts
// with a stamp pair of our own (the main file's stamp it was started on, and a new one), so a log
// found beside a main file it was not written on (a main file put back from a copy) is reported
// as `ForeignLog` instead of being replayed over it. The stamps are rows of the table under keys
// that start with "~save.", which the game never sees: LoadAll, the salvage and WriteAll skip them.
//
// Not thread-safe: the frame loop is the only user.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/store/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteBackend final : public StoreBackend {
public:
    // "SKHL": written into the database header of every save file we create.
    static constexpr int32_t kApplicationId = 0x534B484C;
    // The table layout this build reads and writes.
    static constexpr int32_t kLayoutVersion = 1;

    enum class OpenStatus {
        Opened,       // ours (or new, or an empty file): ready to use
        Damaged,      // not a readable SQLite database, or it fails its integrity check
        Foreign,      // a readable database, but not laid out as our save file
        Unavailable,  // cannot be opened or written right now (permissions, I/O error)
        Busy,         // held by another process (another copy of the game)
        ReadOnly,     // the file cannot be written (ReadValues still reads it)
        ForeignLog,   // the -wal beside it was not written on this main file (see the top)
    };
    struct OpenOutcome {
        std::unique_ptr<SqliteBackend> backend;  // set only when status is Opened
        OpenStatus status = OpenStatus::Unavailable;
        std::string reason;                      // for anything but Opened: one short line
        // Damaged only: every row that could still be read, through the table (from both ends,
        // to reach rows past a broken page) and through its key index. Where the two disagree
        // on a row's key, the key the index confirms wins, and the table's key is kept too
        // unless another row holds it: a flipped bit in either copy loses no value.
        // Stored keys that are not valid text (a flipped bit can make one) are not kept.
        std::map<std::string, int32_t> salvaged;
    };

    // Opens `file`, creating it (not its folder) when it does not exist. A damaged or foreign
    // file is left exactly as it was found, side files included.
    static OpenOutcome Open(const std::filesystem::path& file);
    // Every value a file of ours holds, read from a private copy of it and its log (beside it, or
    // in the temporary folder), so the file is never written: its rows, or what could be salvaged
    // from it when it is damaged. Null when it is missing, not ours or cannot be read.
    static std::optional<std::map<std::string, int32_t>> ReadValues(const std::filesystem::path& file);

    // The log is folded back when it holds this many pages (4 KiB each) after a commit.
    static constexpr int kLogPagesBeforeCheckpoint = 32;

    ~SqliteBackend() override;
    SqliteBackend(const SqliteBackend&) = delete;
    SqliteBackend& operator=(const SqliteBackend&) = delete;

    // Values outside the 32-bit range (written by some other tool) read back clamped to it.
    std::map<std::string, int32_t> LoadAll() override;
    // BEGIN IMMEDIATE, one upsert per change, COMMIT; any failure rolls the whole set back.
    bool WriteAll(const std::map<std::string, int32_t>& changes) override;
    std::string LastError() const override { return lastError_; }
    // Folds the log back into the main file and truncates it. False (LastError set) on failure.
    bool Checkpoint() override;

private:
    explicit SqliteBackend(sqlite3* db);
    bool PrepareStatements();
    bool ReadRows(std::map<std::string, int32_t>& out);
    bool WriteOnce(const std::map<std::string, int32_t>& changes);
    static int OnLogCommit(void* self, sqlite3* db, const char* name, int pages);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* selectAll_ = nullptr;
    // The rows read while Open validated the file, handed out by the first LoadAll.
    std::optional<std::map<std::string, int32_t>> rowsReadAtOpen_;
    std::string lastError_;
    int lastErrorCode_ = 0;
    int logPages_ = 0;
    // The stamp the main file holds; the first write after a checkpoint starts a new log with it.
    int32_t fileStamp_ = 0;
    bool logStarted_ = false;
};

}  // namespace engine
