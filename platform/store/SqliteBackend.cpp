#include "platform/store/SqliteBackend.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>
#include <cctype>
#include <cstdio>
#include <limits>
#include <vector>

#include "platform/core/PlatformTraits.h"
#include "platform/core/PrintableText.h"

namespace engine {
namespace {

constexpr const char* kCreateLayout =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE IF NOT EXISTS sinkhole_kv (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
    "PRAGMA application_id = 1397442636;"  // SqliteBackend::kApplicationId, checked below
    "PRAGMA user_version = 1;"             // SqliteBackend::kLayoutVersion
    "COMMIT;";
static_assert(SqliteBackend::kApplicationId == 1397442636);
static_assert(SqliteBackend::kLayoutVersion == 1);

constexpr const char* kUpsert =
    "INSERT INTO sinkhole_kv (key, value) VALUES (?1, ?2) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* kSelectAll = "SELECT key, value FROM sinkhole_kv";
// Tables a user or program made; SQLite's own (sqlite_sequence, sqlite_stat1...) don't count.
constexpr const char* kUserTables =
    "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
    "ORDER BY name";

// A prepared statement that finalizes itself; `rc` keeps the first failure (prepare or step).
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    int rc = SQLITE_OK;
    Statement(sqlite3* db, const char* sql) { rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    // True while a row is available; afterwards `rc` is SQLITE_DONE or the error.
    bool NextRow() {
        if (rc != SQLITE_OK && rc != SQLITE_ROW) return false;
        rc = sqlite3_step(stmt);
        return rc == SQLITE_ROW;
    }
    bool Failed() const { return rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE; }
    // Every byte of the text, embedded zero bytes included.
    std::string Text(int column) const {
        const unsigned char* text = sqlite3_column_text(stmt, column);
        return text ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(stmt, column)) : std::string();
    }
};

int32_t ClampToInt32(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// SQLite's check and error texts may run over several lines ("*** in database main ***", then
// what is wrong on which page); a report is one short line.
std::string OneLine(const std::string& text) {
    constexpr size_t kLongest = 160;
    std::string line;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) end = text.size();
        const std::string part = text.substr(start, end - start);
        start = end + 1;
        if (part.empty() || part.starts_with("*** ")) continue;
        line += (line.empty() ? "" : "; ") + part;
    }
    if (line.size() > kLongest) line = line.substr(0, kLongest - 3) + "...";
    return line;
}

int QueryInt(sqlite3* db, const char* sql, int64_t& out) {
    Statement query(db, sql);
    if (query.NextRow()) out = sqlite3_column_int64(query.stmt, 0);
    return query.Failed() ? query.rc : SQLITE_OK;
}

// A file that is not a database, or whose pages are broken, is damaged; anything else (busy,
// permissions, disk full, out of memory) is a problem of the moment that must not cost the save.
SqliteBackend::OpenOutcome Failure(sqlite3* db, int rc) {
    const int primary = rc & 0xff;
    using Status = SqliteBackend::OpenStatus;
    if (primary == SQLITE_BUSY) return {nullptr, Status::Busy, "it is in use by another process", {}};
    const bool damaged = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
    return {nullptr, damaged ? Status::Damaged : Status::Unavailable,
            OneLine(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)), {}};
}

SqliteBackend::OpenOutcome Foreign(std::string reason) {
    return {nullptr, SqliteBackend::OpenStatus::Foreign, std::move(reason), {}};
}

// Keys of the save's own bookkeeping, kept beside the game's keys and never shown to the game.
constexpr std::string_view kReservedPrefix = "~save.";
constexpr const char* kLogBaseKey = "~save.logBase";      // the main file's stamp the log was started on
constexpr const char* kFileStampKey = "~save.fileStamp";  // the stamp of the file this log makes
bool IsReserved(std::string_view key) { return key.starts_with(kReservedPrefix); }

// A new stamp. Not the game's generator: a seeded run must draw the same numbers with or without
// a save.
int32_t NewStamp() {
    static std::mt19937 generator([] {
        std::random_device device;
        return device() ^ static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    }());
    int32_t stamp = 0;
    while (stamp == 0) stamp = static_cast<int32_t>(generator());
    return stamp;
}

struct Stamps {
    std::optional<int64_t> logBase, fileStamp;
};

// The stamp pair as `db` reads it (through its log, if any); null when the table cannot be read,
// with the reason in `rc`.
std::optional<Stamps> ReadStamps(sqlite3* db, int* rc = nullptr) {
    Statement query(db, "SELECT key, value FROM sinkhole_kv WHERE key IN ('~save.logBase', '~save.fileStamp')");
    Stamps stamps;
    while (query.NextRow()) {
        const std::string key = query.Text(0);
        (key == kLogBaseKey ? stamps.logBase : stamps.fileStamp) = sqlite3_column_int64(query.stmt, 1);
    }
    if (rc) *rc = query.Failed() ? query.rc : SQLITE_OK;
    if (query.Failed()) return std::nullopt;
    return stamps;
}

// The main file alone, as if no log lay beside it: its bytes are read into memory and opened
// there. Null when that copy is not a database of ours.
struct MainFileAlone {
    Stamps stamps;
    bool whole = false;  // it passes the integrity check
};
std::optional<MainFileAlone> ReadMainFileAlone(const std::filesystem::path& file) {
    constexpr std::streamsize kLargest = 64 << 20;  // a save is tens of KiB
    std::ifstream in(file, std::ios::binary);
    std::ostringstream read;
    read << in.rdbuf();
    std::string bytes = read.str();
    if (!in || bytes.size() < 100 || static_cast<std::streamsize>(bytes.size()) > kLargest) return std::nullopt;
    // Header bytes 18 and 19 say "WAL"; as a rollback file SQLite reads the pages as they stand.
    bytes[18] = bytes[19] = 1;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return std::nullopt;
    }
    auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size()));
    std::optional<MainFileAlone> main;
    if (copy) {
        std::copy(bytes.begin(), bytes.end(), copy);
        const auto size = static_cast<sqlite3_int64>(bytes.size());
        int64_t applicationId = 0;
        if (sqlite3_deserialize(db, "main", copy, size, size,
                                SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) == SQLITE_OK &&
            QueryInt(db, "PRAGMA application_id", applicationId) == SQLITE_OK &&
            applicationId == SqliteBackend::kApplicationId) {
            if (std::optional<Stamps> stamps = ReadStamps(db)) {
                Statement check(db, "PRAGMA integrity_check(1)");
                main = MainFileAlone{*stamps, check.NextRow() && check.Text(0) == "ok"};
            }
        }
    }
    sqlite3_close(db);
    return main;
}

// Whether the log beside `file` was written on it (see the top of the header): it was started on
// this main file, or what it holds is already in it (a checkpoint cut short). Only a clear answer
// says no; a log that cannot be told apart is trusted, as SQLite trusts it.
bool LogBelongs(sqlite3* db, const std::filesystem::path& file) {
    const std::optional<MainFileAlone> main = ReadMainFileAlone(file);
    if (!main) return true;
    int rc = SQLITE_OK;
    const std::optional<Stamps> read = ReadStamps(db, &rc);
    // A whole main file that reads as damaged through the log: the log's pages do not fit it.
    if (!read) return !(main->whole && ((rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB));
    // A file without stamps is an older build's, or its first commit of them is in this log: 0.
    const int64_t mainStamp = main->stamps.fileStamp.value_or(0);
    return read->logBase.value_or(0) == mainStamp || read->fileStamp.value_or(0) == mainStamp;
}

// See OpenOutcome::salvaged. Each scan keeps what it read before a broken page stopped it. A key
// that is not valid text is a damaged copy: the row's other copy of it may still be kept.
std::map<std::string, int32_t> Salvage(sqlite3* db) {
    std::map<int64_t, std::pair<std::string, int64_t>> tableRows;  // rowid: key, value
    for (const char* sql : {"SELECT rowid, key, value FROM sinkhole_kv NOT INDEXED ORDER BY rowid",
                            "SELECT rowid, key, value FROM sinkhole_kv NOT INDEXED ORDER BY rowid DESC"}) {
        Statement rows(db, sql);
        while (rows.NextRow())
            if (sqlite3_column_type(rows.stmt, 1) == SQLITE_TEXT)
                tableRows.try_emplace(sqlite3_column_int64(rows.stmt, 0), rows.Text(1),
                                      sqlite3_column_int64(rows.stmt, 2));
    }
    std::map<int64_t, std::string> indexKeys;  // rowid: key
    for (const char* sql :
         {"SELECT rowid, key FROM sinkhole_kv INDEXED BY sqlite_autoindex_sinkhole_kv_1 ORDER BY key",
          "SELECT rowid, key FROM sinkhole_kv INDEXED BY sqlite_autoindex_sinkhole_kv_1 ORDER BY key DESC"}) {
        Statement keys(db, sql);
        while (keys.NextRow())
            if (sqlite3_column_type(keys.stmt, 1) == SQLITE_TEXT)
                indexKeys.try_emplace(sqlite3_column_int64(keys.stmt, 0), keys.Text(1));
    }

    auto keep = [](const std::string& key) { return !key.empty() && IsPrintableUtf8(key) && !IsReserved(key); };
    std::map<std::string, int32_t> salvaged;
    for (const auto& [rowid, key] : indexKeys) {
        if (!keep(key)) continue;
        if (auto row = tableRows.find(rowid); row != tableRows.end()) {
            salvaged[key] = ClampToInt32(row->second.second);
            continue;
        }
        // A row the scans could not reach may still be found by its rowid.
        Statement value(db, "SELECT value FROM sinkhole_kv WHERE rowid = ?1");
        sqlite3_bind_int64(value.stmt, 1, rowid);
        if (value.NextRow()) salvaged[key] = ClampToInt32(sqlite3_column_int64(value.stmt, 0));
    }
    for (const auto& [rowid, row] : tableRows)
        if (keep(row.first)) salvaged.try_emplace(row.first, ClampToInt32(row.second));
    return salvaged;
}

std::string JoinNames(const std::vector<std::string>& names) {
    std::string joined;
    for (const auto& name : names) joined += (joined.empty() ? "" : ", ") + name;
    return joined;
}

// Our table with exactly our two columns: key TEXT primary key, value INTEGER, both NOT NULL.
bool HasOurColumns(sqlite3* db, int& rc) {
    Statement info(db, "PRAGMA table_info(sinkhole_kv)");
    struct Column { std::string name, type; int notNull, primaryKey; };
    std::vector<Column> columns;
    while (info.NextRow()) {
        columns.push_back({info.Text(1), info.Text(2), sqlite3_column_int(info.stmt, 3),
                           sqlite3_column_int(info.stmt, 5)});
    }
    rc = info.Failed() ? info.rc : SQLITE_OK;
    auto upper = [](std::string s) {
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
        return s;
    };
    return columns.size() == 2 &&  //
           columns[0].name == "key" && upper(columns[0].type) == "TEXT" && columns[0].notNull &&
           columns[0].primaryKey == 1 &&  //
           columns[1].name == "value" && upper(columns[1].type) == "INTEGER" && columns[1].notNull &&
           columns[1].primaryKey == 0;
}


// The file's layout and health, read without writing anything. On success (Opened) `fresh` says
// whether it is new or empty and `rows` holds its values.
SqliteBackend::OpenOutcome Inspect(sqlite3* db, bool& fresh, std::map<std::string, int32_t>& rows) {
    using Status = SqliteBackend::OpenStatus;
    int64_t applicationId = 0, layoutVersion = 0;
    if (int rc = QueryInt(db, "PRAGMA application_id", applicationId); rc != SQLITE_OK) return Failure(db, rc);
    if (int rc = QueryInt(db, "PRAGMA user_version", layoutVersion); rc != SQLITE_OK) return Failure(db, rc);
    std::vector<std::string> tables;
    {
        Statement list(db, kUserTables);
        while (list.NextRow()) tables.push_back(list.Text(0));
        if (list.Failed()) return Failure(db, list.rc);
    }

    // A new or empty file reads as a database with nothing in it.
    fresh = applicationId == 0 && layoutVersion == 0 && tables.empty();
    if (fresh) return {nullptr, Status::Opened, {}, {}};
    if (applicationId != SqliteBackend::kApplicationId) {
        if (!tables.empty()) return Foreign("it holds another program's tables: " + JoinNames(tables));
        char id[16];
        std::snprintf(id, sizeof id, "0x%08llX", static_cast<unsigned long long>(applicationId & 0xFFFFFFFF));
        return Foreign(std::string("it is marked as another program's database (application id ") + id + ")");
    }
    if (layoutVersion != SqliteBackend::kLayoutVersion) {
        return Foreign("its layout version is " + std::to_string(layoutVersion) + ", this build reads version " +
                       std::to_string(SqliteBackend::kLayoutVersion));
    }
    if (tables != std::vector<std::string>{"sinkhole_kv"}) {
        return Foreign("its tables are [" + JoinNames(tables) + "] instead of [sinkhole_kv]");
    }
    int rc = SQLITE_OK;
    if (!HasOurColumns(db, rc)) {
        return rc != SQLITE_OK ? Failure(db, rc) : Foreign("its sinkhole_kv table has other columns");
    }
    // From here the layout is ours, so whatever is broken can be salvaged row by row.
    auto damaged = [db](SqliteBackend::OpenOutcome outcome) {
        if (outcome.status == Status::Damaged) outcome.salvaged = Salvage(db);
        return outcome;
    };
    {
        // The full check (not quick_check): only it notices a key index that disagrees
        // with the table, which one flipped bit can cause.
        Statement check(db, "PRAGMA integrity_check(1)");
        if (check.NextRow() && check.Text(0) != "ok")
            return damaged({nullptr, Status::Damaged, OneLine(check.Text(0)), {}});
        if (check.Failed()) return damaged(Failure(db, check.rc));
    }
    Statement all(db, kSelectAll);
    while (all.NextRow()) {
        const std::string key = all.Text(0);
        if (!IsReserved(key)) rows[key] = ClampToInt32(sqlite3_column_int64(all.stmt, 1));
    }
    if (all.Failed()) return damaged(Failure(db, all.rc));
    return {nullptr, Status::Opened, {}, {}};
}

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

}  // namespace

SqliteBackend::SqliteBackend(sqlite3* db) : db_(db) {}

SqliteBackend::~SqliteBackend() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(selectAll_);
    sqlite3_close_v2(db_);
}

SqliteBackend::OpenOutcome SqliteBackend::Open(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    const int openRc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // The backend owns the handle from here, so every early return below closes it.
    std::unique_ptr<SqliteBackend> backend(new SqliteBackend(db));
    if (openRc != SQLITE_OK) return Failure(db, openRc);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 2000);
    // Until the file is known to be ours, closing must not checkpoint a WAL into it: a file we
    // reject is moved aside exactly as it was found.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Before the first read: the log's index then lives in this process's memory (no -shm file,
    // which a browser's file system could not share anyway), and every lock taken is kept.
    if (!Exec(db, "PRAGMA locking_mode = EXCLUSIVE")) return Failure(db, sqlite3_errcode(db));
    // Its values are read from a copy (ReadValues): reading a log needs a file SQLite can write.
    if (sqlite3_db_readonly(db, "main") == 1) return {nullptr, OpenStatus::ReadOnly, "the file is read-only", {}};
    // The write lock, held until the run closes the file: a second copy of the game waits for it
    // (the busy timeout, in case the first one is just closing) and is then told Busy.
    if (!Exec(db, "BEGIN EXCLUSIVE; COMMIT")) return Failure(db, sqlite3_errcode(db));

    // A log written on some other main file (this one put back from a copy) would undo or mix
    // it: it is reported before anything reads through it.
    std::filesystem::path log = file;
    log += "-wal";
    std::error_code ec;
    if (std::filesystem::file_size(log, ec) > 0 && !ec && !LogBelongs(db, file))
        return {nullptr, OpenStatus::ForeignLog, "it was written on another state of the file", {}};

    bool fresh = false;
    std::map<std::string, int32_t> rows;
    if (OpenOutcome inspected = Inspect(db, fresh, rows); inspected.status != OpenStatus::Opened) return inspected;
    if (!fresh && !backend->PrepareStatements()) return Failure(db, sqlite3_errcode(db));
    if (!fresh) {
        if (std::optional<Stamps> stamps = ReadStamps(db); stamps && stamps->fileStamp)
            backend->fileStamp_ = static_cast<int32_t>(*stamps->fileStamp);
    }
    backend->rowsReadAtOpen_ = std::move(rows);

    // The file is ours from here on: let closing checkpoint it again.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    // WAL is what we ask for; a filesystem that cannot do it leaves SQLite on its rollback journal,
    // which is just as transactional, so the answer is not checked. In the browser the save lives
    // in memory and the page copies its folder to the browser's storage file by file after a
    // commit, so there the save must be whole in its one file between frames: the journal stays
    // in memory and no log file exists to copy out of step with it.
    {
        Statement wal(db, platform::kIsWeb ? "PRAGMA journal_mode = MEMORY" : "PRAGMA journal_mode = WAL");
        wal.NextRow();
        if (wal.Failed()) return Failure(db, wal.rc);
    }
    // Only our own checkpoints fold the log back (see the top), and a log that ever grew is cut
    // back to this size when it restarts.
    sqlite3_wal_hook(db, &SqliteBackend::OnLogCommit, backend.get());
    if (!Exec(db, "PRAGMA synchronous = FULL; PRAGMA journal_size_limit = 262144"))
        return Failure(db, sqlite3_errcode(db));
    if (fresh) {
        if (int rc = sqlite3_exec(db, kCreateLayout, nullptr, nullptr, nullptr); rc != SQLITE_OK) {
            OpenOutcome failure = Failure(db, rc);
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return failure;
        }
        if (!backend->PrepareStatements()) return Failure(db, sqlite3_errcode(db));
    }
    // A save without stamps (new, or from an older build) gets them, and whatever its log holds
    // goes into the main file now: from here the main file alone is the whole save. Neither is
    // needed to play (a full disk may refuse both): until a checkpoint works, the log goes on as
    // the one it is.
    if (backend->fileStamp_ == 0) backend->WriteOnce({});
    if (!backend->Checkpoint()) backend->logStarted_ = true;
    return {std::move(backend), OpenStatus::Opened, {}, {}};
}

std::optional<std::map<std::string, int32_t>> SqliteBackend::ReadValues(const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    // Read from a private copy (beside it, else in the temporary folder): the file itself, and
    // its log, stay exactly as they are, and a file that cannot be written is read all the same.
    const std::string copyName = "." + file.filename().string() + ".reading-" + std::to_string(NewStamp() & 0xFFFFFF);
    std::vector<fs::path> folders{file.parent_path().empty() ? fs::path(".") : file.parent_path()};
    if (fs::path temporary = fs::temp_directory_path(ec); !ec) folders.push_back(temporary);
    for (const fs::path& folder : folders) {
        const fs::path copy = folder / copyName;
        fs::path log = file, copyLog = copy;
        log += "-wal";
        copyLog += "-wal";
        auto removeCopy = [&] {
            for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(fs::path(copy.string() + suffix), ec);
        };
        fs::copy_file(file, copy, fs::copy_options::overwrite_existing, ec);
        if (!ec && fs::exists(log)) fs::copy_file(log, copyLog, fs::copy_options::overwrite_existing, ec);
        // The copies keep the file's modes: a read-only one must become writable to be read.
        for (const fs::path& made : {copy, copyLog})
            if (!ec && fs::exists(made)) fs::permissions(made, fs::perms::owner_read | fs::perms::owner_write, ec);
        if (ec) {
            removeCopy();
            continue;
        }
        std::optional<std::map<std::string, int32_t>> values;
        bool usable = false;
        {
            sqlite3* db = nullptr;
            const int rc = sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
            SqliteBackend closer(db);
            usable = rc == SQLITE_OK && sqlite3_db_readonly(db, "main") == 0 &&
                     Exec(db, "PRAGMA locking_mode = EXCLUSIVE");
            sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            bool fresh = false;
            std::map<std::string, int32_t> rows;
            if (usable) {
                OpenOutcome inspected = Inspect(db, fresh, rows);
                if (inspected.status == OpenStatus::Opened) values = std::move(rows);
                if (inspected.status == OpenStatus::Damaged) values = std::move(inspected.salvaged);
            }
        }
        removeCopy();
        if (usable) return values;
    }
    return std::nullopt;
}

bool SqliteBackend::PrepareStatements() {
    return sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v3(db_, kSelectAll, -1, SQLITE_PREPARE_PERSISTENT, &selectAll_, nullptr) == SQLITE_OK;
}

bool SqliteBackend::ReadRows(std::map<std::string, int32_t>& out) {
    sqlite3_reset(selectAll_);
    int rc;
    while ((rc = sqlite3_step(selectAll_)) == SQLITE_ROW) {
        const unsigned char* key = sqlite3_column_text(selectAll_, 0);
        if (!key) continue;
        std::string text(reinterpret_cast<const char*>(key), sqlite3_column_bytes(selectAll_, 0));
        if (IsReserved(text)) continue;
        out[std::move(text)] = ClampToInt32(sqlite3_column_int64(selectAll_, 1));
    }
    sqlite3_reset(selectAll_);
    return rc == SQLITE_DONE;
}

std::map<std::string, int32_t> SqliteBackend::LoadAll() {
    if (rowsReadAtOpen_) {
        std::map<std::string, int32_t> rows = std::move(*rowsReadAtOpen_);
        rowsReadAtOpen_.reset();
        return rows;
    }
    std::map<std::string, int32_t> rows;
    if (!ReadRows(rows)) rows.clear();
    return rows;
}

int SqliteBackend::OnLogCommit(void* self, sqlite3*, const char*, int pages) {
    static_cast<SqliteBackend*>(self)->logPages_ = pages;
    return SQLITE_OK;
}

bool SqliteBackend::Checkpoint() {
    int logged = 0, folded = 0;
    const int rc = sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_TRUNCATE, &logged, &folded);
    if (rc != SQLITE_OK) {
        lastErrorCode_ = rc;
        lastError_ = OneLine(sqlite3_errmsg(db_));
        return false;
    }
    logPages_ = 0;
    logStarted_ = false;
    return true;
}

bool SqliteBackend::WriteAll(const std::map<std::string, int32_t>& changes) {
    rowsReadAtOpen_.reset();
    if (changes.empty()) return true;
    bool ok = WriteOnce(changes);
    // A full disk: the log's space may be all it takes.
    if (!ok && (lastErrorCode_ & 0xff) == SQLITE_FULL) {
        const std::string why = lastError_;
        ok = Checkpoint() && WriteOnce(changes);
        if (!ok) lastError_ = why;
    }
    if (ok && logPages_ >= kLogPagesBeforeCheckpoint) Checkpoint();  // a failure here costs nothing yet
    return ok;
}

// One transaction; the first of a new log also writes the stamp pair (see the top).
bool SqliteBackend::WriteOnce(const std::map<std::string, int32_t>& changes) {
    auto fail = [this] {
        lastErrorCode_ = sqlite3_extended_errcode(db_);
        lastError_ = OneLine(sqlite3_errmsg(db_));
        // A failed COMMIT (busy, disk full) leaves the transaction open; nothing of it may stay.
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    };
    if (!Exec(db_, "BEGIN IMMEDIATE")) return fail();
    auto upsert = [this](std::string_view key, int32_t value) {
        sqlite3_reset(upsert_);
        return sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC) == SQLITE_OK &&
               sqlite3_bind_int(upsert_, 2, value) == SQLITE_OK && sqlite3_step(upsert_) == SQLITE_DONE;
    };
    const int32_t newStamp = logStarted_ ? fileStamp_ : NewStamp();
    bool ok = logStarted_ || (upsert(kLogBaseKey, fileStamp_) && upsert(kFileStampKey, newStamp));
    for (auto it = changes.begin(); ok && it != changes.end(); ++it)
        if (!IsReserved(it->first)) ok = upsert(it->first, it->second);
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    if (!ok || !Exec(db_, "COMMIT")) return fail();
    fileStamp_ = newStamp;
    logStarted_ = true;
    return true;
}

}  // namespace engine
