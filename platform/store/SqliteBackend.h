#pragma once
// The save file: a SQLite database that holds one table of our own, `sinkhole_kv(key, value)`,
// marked as ours by `PRAGMA application_id` and versioned by `PRAGMA user_version`.
//
// Open checks that the file is a readable database laid out the way this build writes it and
// that it passes SQLite's full integrity check (which also compares the key index with the
// table), and tells the caller what it found instead of guessing: only `SaveFile`
// (OpenSaveFile) decides to move a bad file aside. From a damaged file of our layout it reads
// every row it still can (see OpenOutcome::salvaged). The file runs in WAL mode with synchronous=NORMAL: a crash or power cut
// may lose the last committed frame or so, never the file. Keys are always bound parameters,
// never pasted into SQL.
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
        Unavailable,  // cannot be opened or written right now (permissions, locked, I/O error)
    };
    struct OpenOutcome {
        std::unique_ptr<SqliteBackend> backend;  // set only when status is Opened
        OpenStatus status = OpenStatus::Unavailable;
        std::string reason;                      // for anything but Opened: one short line
        // Damaged only: every row that could still be read, through the table (from both ends,
        // to reach rows past a broken page) and through its key index. Where the two disagree
        // on a row's key, the key the index confirms wins, and the table's key is kept too
        // unless another row holds it: a flipped bit in either copy loses no value.
        std::map<std::string, int32_t> salvaged;
    };

    // Opens `file`, creating it (not its folder) when it does not exist. A damaged or foreign
    // file is left exactly as it was found, side files included.
    static OpenOutcome Open(const std::filesystem::path& file);

    ~SqliteBackend() override;
    SqliteBackend(const SqliteBackend&) = delete;
    SqliteBackend& operator=(const SqliteBackend&) = delete;

    // Values outside the 32-bit range (written by some other tool) read back clamped to it.
    std::map<std::string, int32_t> LoadAll() override;
    // BEGIN IMMEDIATE, one upsert per change, COMMIT; any failure rolls the whole set back.
    bool WriteAll(const std::map<std::string, int32_t>& changes) override;
    std::string LastError() const override { return lastError_; }

private:
    explicit SqliteBackend(sqlite3* db);
    bool PrepareStatements();
    bool ReadRows(std::map<std::string, int32_t>& out);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* selectAll_ = nullptr;
    // The rows read while Open validated the file, handed out by the first LoadAll.
    std::optional<std::map<std::string, int32_t>> rowsReadAtOpen_;
    std::string lastError_;
};

}  // namespace engine
