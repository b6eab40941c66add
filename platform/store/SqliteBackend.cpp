#include "platform/store/SqliteBackend.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <limits>
#include <vector>

#include "platform/core/PlatformTraits.h"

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
    std::string Text(int column) const {
        const unsigned char* text = sqlite3_column_text(stmt, column);
        return text ? reinterpret_cast<const char*>(text) : std::string();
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
    const bool damaged = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
    return {nullptr, damaged ? SqliteBackend::OpenStatus::Damaged : SqliteBackend::OpenStatus::Unavailable,
            OneLine(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)), {}};
}

SqliteBackend::OpenOutcome Foreign(std::string reason) {
    return {nullptr, SqliteBackend::OpenStatus::Foreign, std::move(reason), {}};
}

// See OpenOutcome::salvaged. Each scan keeps what it read before a broken page stopped it.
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

    std::map<std::string, int32_t> salvaged;
    for (const auto& [rowid, key] : indexKeys) {
        if (auto row = tableRows.find(rowid); row != tableRows.end()) {
            salvaged[key] = ClampToInt32(row->second.second);
            continue;
        }
        // A row the scans could not reach may still be found by its rowid.
        Statement value(db, "SELECT value FROM sinkhole_kv WHERE rowid = ?1");
        sqlite3_bind_int64(value.stmt, 1, rowid);
        if (value.NextRow()) salvaged[key] = ClampToInt32(sqlite3_column_int64(value.stmt, 0));
    }
    for (const auto& [rowid, row] : tableRows) salvaged.try_emplace(row.first, ClampToInt32(row.second));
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
    if (sqlite3_db_readonly(db, "main") == 1) {
        return {nullptr, OpenStatus::Unavailable, "the file is read-only", {}};
    }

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
    const bool fresh = applicationId == 0 && layoutVersion == 0 && tables.empty();
    if (!fresh) {
        if (applicationId != kApplicationId) {
            if (!tables.empty()) return Foreign("it holds another program's tables: " + JoinNames(tables));
            char id[16];
            std::snprintf(id, sizeof id, "0x%08llX", static_cast<unsigned long long>(applicationId & 0xFFFFFFFF));
            return Foreign(std::string("it is marked as another program's database (application id ") + id + ")");
        }
        if (layoutVersion != kLayoutVersion) {
            return Foreign("its layout version is " + std::to_string(layoutVersion) + ", this build reads version " +
                           std::to_string(kLayoutVersion));
        }
        if (tables != std::vector<std::string>{"sinkhole_kv"}) {
            return Foreign("its tables are [" + JoinNames(tables) + "] instead of [sinkhole_kv]");
        }
        int rc = SQLITE_OK;
        if (!HasOurColumns(db, rc)) {
            return rc != SQLITE_OK ? Failure(db, rc) : Foreign("its sinkhole_kv table has other columns");
        }
        // From here the layout is ours, so whatever is broken can be salvaged row by row.
        auto damaged = [db](OpenOutcome outcome) {
            if (outcome.status == OpenStatus::Damaged) outcome.salvaged = Salvage(db);
            return outcome;
        };
        {
            // The full check (not quick_check): only it notices a key index that disagrees
            // with the table, which one flipped bit can cause.
            Statement check(db, "PRAGMA integrity_check(1)");
            if (check.NextRow() && check.Text(0) != "ok")
                return damaged({nullptr, OpenStatus::Damaged, OneLine(check.Text(0)), {}});
            if (check.Failed()) return damaged(Failure(db, check.rc));
        }
        if (!backend->PrepareStatements()) return damaged(Failure(db, sqlite3_errcode(db)));
        std::map<std::string, int32_t> rows;
        if (!backend->ReadRows(rows)) return damaged(Failure(db, sqlite3_errcode(db)));
        backend->rowsReadAtOpen_ = std::move(rows);
    }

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
    if (int rc = sqlite3_exec(db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr); rc != SQLITE_OK) {
        return Failure(db, rc);
    }
    if (fresh) {
        if (int rc = sqlite3_exec(db, kCreateLayout, nullptr, nullptr, nullptr); rc != SQLITE_OK) {
            OpenOutcome failure = Failure(db, rc);
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return failure;
        }
        if (!backend->PrepareStatements()) return Failure(db, sqlite3_errcode(db));
        backend->rowsReadAtOpen_.emplace();
    }
    return {std::move(backend), OpenStatus::Opened, {}, {}};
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
        const int64_t value = sqlite3_column_int64(selectAll_, 1);
        out[reinterpret_cast<const char*>(key)] = ClampToInt32(value);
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

bool SqliteBackend::WriteAll(const std::map<std::string, int32_t>& changes) {
    rowsReadAtOpen_.reset();
    if (changes.empty()) return true;
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        lastError_ = OneLine(sqlite3_errmsg(db_));
        return false;
    }
    bool ok = true;
    for (const auto& [key, value] : changes) {
        sqlite3_reset(upsert_);
        ok = sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC) == SQLITE_OK &&
             sqlite3_bind_int(upsert_, 2, value) == SQLITE_OK && sqlite3_step(upsert_) == SQLITE_DONE;
        if (!ok) break;
    }
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    if (ok) ok = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) lastError_ = OneLine(sqlite3_errmsg(db_));
    // A failed COMMIT (busy, disk full) leaves the transaction open; nothing of it may stay.
    if (!ok && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return ok;
}

}  // namespace engine
