/*
 * Turns a path into an open store and gets a rejected save out of the way by renaming it.
 * OpenSaveFile lets the status from SqliteBackend::Open decide: hand out the store, give up with a
 * message, or move the file aside and open a new one at the same path. For the move, AsideName
 * must first find a free name, which MoveSaveFile then renames to.
 */
#include "platform/store/SaveFile.h"

#include <cstdlib>
#include <ctime>
#include <system_error>

#include "platform/store/SqliteBackend.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// SQLite keeps these beside the database; they belong to it and travel with it.
constexpr const char* kSideFileSuffixes[] = {"-wal", "-shm", "-journal"};

// `+=` appends without a separator, where `/` would start a new path component: save.db and -wal
// give save.db-wal.
fs::path WithSuffix(const fs::path& file, const char* suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

// Exists in any form, dangling symlinks included.
bool Taken(const fs::path& path) {
    std::error_code ec;
    // An error other than a missing path yields file_type::none, which counts as taken.
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

}  // namespace

std::string MoveSaveFile(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    // The database goes first, so a failure here leaves everything under the old name. A rename
    // replaces an existing target on POSIX, hence the need for a free `to`.
    fs::rename(from, to, ec);
    if (ec) return "could not move it to " + to.string() + ": " + ec.message();
    for (const char* suffix : kSideFileSuffixes) {
        const fs::path side = WithSuffix(from, suffix);
        if (!Taken(side)) continue;
        fs::rename(side, WithSuffix(to, suffix), ec);
        if (ec) return "moved it to " + to.string() + " but could not move " + side.string() + ": " + ec.message();
    }
    return {};
}

fs::path AsideName(const fs::path& file, std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&seconds, &local);
    char stamp[32];
    // Eight digits, a dash and six digits make 15 characters, which fit the buffer with their
    // terminator.
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const fs::path base = WithSuffix(file, (std::string(".corrupt-") + stamp).c_str());
    auto free = [](const fs::path& candidate) {
        if (Taken(candidate)) return false;
        // The side names must be free too, or MoveSaveFile would overwrite those of a file set
        // aside earlier.
        for (const char* suffix : kSideFileSuffixes) {
            if (Taken(WithSuffix(candidate, suffix))) return false;
        }
        return true;
    };
    fs::path candidate = base;
    for (int counter = 2; !free(candidate); ++counter) {
        // Built from `base` each time, so the third try ends in -3 and not in -2-3.
        candidate = WithSuffix(base, ("-" + std::to_string(counter)).c_str());
    }
    return candidate;
}

OpenResult OpenSaveFile(const fs::path& file) {
    const std::string name = file.string();
    std::error_code ec;
    // A bare file name, such as the last fallback of DefaultSavePath, has no folder to create.
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path(), ec);
        if (ec) {
            return {nullptr, "cannot create the folder " + file.parent_path().string() + " for the save file " +
                                 name + ": " + ec.message()};
        }
    }

    SqliteBackend::OpenOutcome outcome = SqliteBackend::Open(file);
    using Status = SqliteBackend::OpenStatus;
    switch (outcome.status) {
        case Status::Opened:
            return {std::make_unique<KeyValueStore>(std::move(outcome.backend)), {}};
        case Status::Unavailable:
            return {nullptr, "cannot open the save file " + name + " (" + outcome.reason + ")"};
        case Status::Damaged:
        case Status::Foreign:
            break;
    }

    const std::string problem =
        "save file " + name + (outcome.status == Status::Damaged ? " is damaged (" : " is not a Sinkhole save (") +
        outcome.reason + ")";
    // Only an Opened outcome carries a backend, so the rejected file's connection is already
    // closed when it is renamed. Any salvaged values were read before that and wait in `outcome`.
    const fs::path aside = AsideName(file, std::chrono::system_clock::now());
    if (std::string moveError = MoveSaveFile(file, aside); !moveError.empty()) {
        return {nullptr, problem + "; " + moveError + ", so no save is used this time"};
    }
    SqliteBackend::OpenOutcome fresh = SqliteBackend::Open(file);
    if (fresh.status != Status::Opened) {
        return {nullptr, problem + "; moved it to " + aside.string() + " but could not start a fresh save (" +
                             fresh.reason + ")"};
    }
    std::string kept;
    if (!outcome.salvaged.empty()) {
        // Written before the store reads the file, so it starts with them.
        if (fresh.backend->WriteAll(outcome.salvaged))
            kept = " with the " + std::to_string(outcome.salvaged.size()) + " values that could still be read";
        else
            kept = " (the values that could still be read could not be written: " + fresh.backend->LastError() + ")";
    }
    return {std::make_unique<KeyValueStore>(std::move(fresh.backend)),
            problem + "; moved it to " + aside.string() + " and started a fresh save" + kept};
}

fs::path DefaultSavePath() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && *dataHome && fs::path(dataHome).is_absolute()) {
        return fs::path(dataHome) / "sinkhole" / "save.db";
    }
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".local" / "share" / "sinkhole" / "save.db";
    return "sinkhole-save.db";
}

std::string RemoveSaveFile(const fs::path& file) {
    std::error_code ec;
    // The empty suffix stands for the database itself. Removing a missing file sets no error, so
    // absent side files pass.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        const fs::path path = WithSuffix(file, suffix);
        fs::remove(path, ec);
        if (ec) return "cannot remove " + path.string() + ": " + ec.message();
    }
    return {};
}

}  // namespace engine
