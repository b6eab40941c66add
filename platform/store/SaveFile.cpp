/*
 * Opens the game's save and repairs it where it can, so that a bad file is set aside under a new
 * name instead of being overwritten. OpenSaveFile drives it: it opens the database, sorts the
 * outcomes, and for a damaged or foreign file writes the salvaged values to a rescue file, moves
 * the bad file away and puts the rescue in its place. If that is cut short, the next start finds
 * an empty save and refills it from what was left beside it. Problems come back as one line of
 * text, where an empty string means success.
 */
#include "platform/store/SaveFile.h"

#include <sys/stat.h>

#include <cstdlib>
#include <algorithm>
#include <ctime>
#include <regex>
#include <system_error>
#include <vector>

#include "platform/store/MemoryBackend.h"
#include "platform/store/SqliteBackend.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// SQLite keeps these beside the database; they belong to it and travel with it.
constexpr const char* kSideFileSuffixes[] = {"-wal", "-shm", "-journal"};

// Uses += because it appends to the name itself; the / operator would make the suffix a child
// path. "save.db" with "-wal" gives "save.db-wal".
fs::path WithSuffix(const fs::path& file, const char* suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

// Exists in any form, dangling symlinks included.
bool Taken(const fs::path& path) {
    // When the status cannot be read for some other reason, the type is not not_found either, so a
    // doubtful name counts as taken.
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

}  // namespace

// The main file goes first: if that rename fails, nothing has moved. A failure on a side file
// comes after the main file has moved, and the message says so. A rename replaces an existing
// file, so `to` should be a free name, as AsideName gives.
std::string MoveSaveFile(const fs::path& from, const fs::path& to) {
    std::error_code ec;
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

// The stamp is local time to the second, and Leftovers parses this same form back, so the two must
// change together. If the base name is taken, the counter tries base-2, then base-3, until one is
// free.
fs::path AsideName(const fs::path& file, std::chrono::system_clock::time_point when, const std::string& why) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&seconds, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const fs::path base = WithSuffix(file, ("." + why + "-" + stamp).c_str());
    // The side names must be free too, because MoveSaveFile renames the side files to them and
    // would replace what is there.
    auto free = [](const fs::path& candidate) {
        if (Taken(candidate)) return false;
        for (const char* suffix : kSideFileSuffixes) {
            if (Taken(WithSuffix(candidate, suffix))) return false;
        }
        return true;
    };
    fs::path candidate = base;
    for (int counter = 2; !free(candidate); ++counter) {
        candidate = WithSuffix(base, ("-" + std::to_string(counter)).c_str());
    }
    return candidate;
}

fs::path RescueName(const fs::path& file) { return WithSuffix(file, ".rescue"); }

// stat follows symlinks, so two paths that lead to the same file give the same device and inode
// pair.
std::optional<FileIdentity> IdentityOf(const fs::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return std::nullopt;
    return FileIdentity{static_cast<unsigned long long>(info.st_dev), static_cast<unsigned long long>(info.st_ino)};
}

// Clears the old file and its side files first, so the result holds `values` and nothing else. The
// checkpoint matters to OpenSaveFile, which later renames the main file alone: values still in a
// log would be left behind.
std::string WriteWholeSave(const fs::path& file, const std::map<std::string, int32_t>& values) {
    if (std::string error = RemoveSaveFile(file); !error.empty()) return error;
    std::string error;
    {
        // The inner scope closes the database before the file is removed below or renamed by the
        // caller.
        SqliteBackend::OpenOutcome created = SqliteBackend::Open(file);
        if (created.status != SqliteBackend::OpenStatus::Opened)
            error = "it could not be started (" + created.reason + ")";
        else if (!created.backend->WriteAll(values) || !created.backend->Checkpoint())
            error = "it could not be written (" + created.backend->LastError() + ")";
    }
    // A half-written file must not stay behind, since Leftovers could offer it as a rescue at a
    // later start.
    if (!error.empty()) RemoveSaveFile(file);
    return error;
}

namespace {

// A leftover of a repair that was cut short, beside an empty save: the rescue file, or a file
// set aside by the same start that made the empty save (its name's time at most a minute before
// the save was last written). The newest first.
std::vector<fs::path> Leftovers(const fs::path& file, std::optional<std::time_t> saveWritten) {
    std::vector<fs::path> found;
    std::error_code ec;
    if (fs::is_regular_file(RescueName(file), ec)) found.push_back(RescueName(file));
    // Without a time for the save there is nothing to match the stamps against, so the rescue file
    // is the sole candidate.
    if (!saveWritten) return found;
    // The file name is escaped so that its dot matches just a dot. The match covers the whole
    // name, which leaves out side files such as those ending in -wal, while the optional last
    // group accepts AsideName's counter.
    const std::regex asideName(std::regex_replace(file.filename().string(), std::regex(R"([.^$|()\[\]{}*+?\\])"),
                                                  R"(\$&)") +
                               R"(\.corrupt-(\d{4})(\d{2})(\d{2})-(\d{2})(\d{2})(\d{2})(-\d+)?)");
    std::vector<std::pair<std::time_t, fs::path>> aside;
    for (const auto& entry : fs::directory_iterator(file.parent_path().empty() ? "." : file.parent_path(), ec)) {
        std::smatch m;
        const std::string name = entry.path().filename().string();
        if (!std::regex_match(name, m, asideName)) continue;
        std::tm local{};
        local.tm_year = std::stoi(m[1]) - 1900;
        local.tm_mon = std::stoi(m[2]) - 1;
        local.tm_mday = std::stoi(m[3]);
        local.tm_hour = std::stoi(m[4]);
        local.tm_min = std::stoi(m[5]);
        local.tm_sec = std::stoi(m[6]);
        // Lets mktime work out whether summer time applied, as the stamp does not record it.
        local.tm_isdst = -1;
        const std::time_t when = std::mktime(&local);
        // A save last written at second 1000 accepts stamps from 940 to 1001.
        if (when <= *saveWritten + 1 && when >= *saveWritten - 60) aside.emplace_back(when, entry.path());
    }
    // Sorts the set-aside files alone, so the rescue file added earlier stays in front of them.
    std::sort(aside.begin(), aside.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto& [when, path] : aside) found.push_back(std::move(path));
    return found;
}

// Fills an empty save from the newest leftover that holds values; one line when it did.
std::string RecoverFromLeftovers(const fs::path& file, KeyValueStore& store, std::optional<std::time_t> saveWritten) {
    for (const fs::path& leftover : Leftovers(file, saveWritten)) {
        std::optional<std::map<std::string, int32_t>> values = SqliteBackend::ReadValues(leftover);
        // An unreadable or empty leftover is skipped and the next one gets its turn.
        if (!values || values->empty()) continue;
        // SetInt makes the values readable at once and marks them pending. If the commit fails,
        // the game still plays with them and a later Commit tries again.
        for (const auto& [key, value] : *values) store.SetInt(key, value);
        if (!store.Commit())
            return "the save file " + file.string() + " is empty and " + leftover.string() + " holds " +
                   std::to_string(values->size()) + " values of it, but they could not be written (" +
                   store.LastCommitError() + "); playing on with them";
        // Removed after the commit has succeeded, so the values are at no point without a file. A
        // set-aside file is kept.
        if (leftover == RescueName(file)) RemoveSaveFile(leftover);
        return "the save file " + file.string() + " was empty after a repair that was cut short; recovered its " +
               std::to_string(values->size()) + " values from " + leftover.string();
    }
    return {};
}

std::string Joined(const std::string& first, const std::string& second) {
    return first.empty() ? second : second.empty() ? first : first + "; " + second;
}

}  // namespace

// Returns a null store with the reason when no save can be used. With a store, the message is
// empty if there was nothing to report.
OpenResult OpenSaveFile(const fs::path& file) {
    const std::string name = file.string();
    std::error_code ec;
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path(), ec);
        if (ec) {
            return {nullptr, "cannot create the folder " + file.parent_path().string() + " for the save file " +
                                 name + ": " + ec.message()};
        }
    }
    // When the save was last written: a file set aside by the start that wrote it is its leftover.
    std::optional<std::time_t> saveWritten;
    // Read before Open, which can create the file. If no regular file exists yet, the time stays
    // unset.
    if (struct stat info {}; ::stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode)) saveWritten = info.st_mtime;

    using Status = SqliteBackend::OpenStatus;
    SqliteBackend::OpenOutcome outcome = SqliteBackend::Open(file);
    std::string logNote;
    // Moves the log alone and opens the main file once more. The "foreign-log" name does not match
    // the pattern in Leftovers, so this log is not mistaken for a save. A second ForeignLog
    // outcome is handled as a failure below.
    if (outcome.status == Status::ForeignLog) {
        const fs::path log = WithSuffix(file, "-wal");
        const fs::path aside = AsideName(file, std::chrono::system_clock::now(), "foreign-log");
        fs::rename(log, aside, ec);
        if (ec)
            return {nullptr, "the log beside the save file " + name + " does not belong to it (" + outcome.reason +
                                 ") and could not be moved to " + aside.string() + ": " + ec.message() +
                                 ", so no save is used this time"};
        logNote = "the log beside the save file " + name + " does not belong to it (" + outcome.reason +
                  "); moved it to " + aside.string() + " unread and went on from the main file";
        outcome = SqliteBackend::Open(file);
    }
    switch (outcome.status) {
        case Status::Opened: {
            auto store = std::make_unique<KeyValueStore>(std::move(outcome.backend));
            std::string recovered;
            // Recovery runs on an empty store alone, so leftovers cannot overwrite existing
            // progress.
            if (store->All().empty()) recovered = RecoverFromLeftovers(file, *store, saveWritten);
            return {std::move(store), Joined(logNote, recovered)};
        }
        case Status::Busy:
            return {nullptr, Joined(logNote, "the save file " + name + " is in use by another copy of the game"), true};
        case Status::ReadOnly: {
            std::optional<std::map<std::string, int32_t>> values = SqliteBackend::ReadValues(file);
            if (!values)
                return {nullptr, Joined(logNote, "the save file " + name + " is read-only and could not be read")};
            auto memory = std::make_unique<MemoryBackend>();
            const size_t count = values->size();
            // The contents are filled before the store is built, because the KeyValueStore
            // constructor loads them once. The count is taken before the move empties the map.
            memory->contents()->values = std::move(*values);
            return {std::make_unique<KeyValueStore>(std::move(memory)),
                    Joined(logNote, "the save file " + name + " is read-only: playing with its " +
                                        std::to_string(count) + " values, and nothing will be saved this time"),
                    false, true};
        }
        // These outcomes leave the main file where it is, so a later start can try it again.
        case Status::Unavailable:
        case Status::ForeignLog:
            return {nullptr, Joined(logNote, "cannot open the save file " + name + " (" + outcome.reason + ")")};
        // These two go on to the repair below; the other outcomes have returned by now.
        case Status::Damaged:
        case Status::Foreign:
            break;
    }

    const std::string problem = Joined(
        logNote, "save file " + name +
                     (outcome.status == Status::Damaged ? " is damaged (" : " is not a Sinkhole save (") +
                     outcome.reason + ")");
    // The salvaged values are safe in a file of their own before the damaged one moves.
    const fs::path rescue = RescueName(file);
    std::string kept;
    bool rescued = false;
    if (!outcome.salvaged.empty()) {
        if (std::string error = WriteWholeSave(rescue, outcome.salvaged); error.empty()) {
            rescued = true;
            kept = " with the " + std::to_string(outcome.salvaged.size()) + " values that could still be read";
        } else {
            kept = " (the values that could still be read could not be written: " + error + ")";
        }
    }
    const fs::path aside = AsideName(file, std::chrono::system_clock::now());
    if (std::string moveError = MoveSaveFile(file, aside); !moveError.empty()) {
        RemoveSaveFile(rescue);
        return {nullptr, problem + "; " + moveError + ", so no save is used this time"};
    }
    // If the game stops between the move and this rename, the next start creates an empty save and
    // Leftovers offers the rescue file first. If the rename fails, the rescue file stays in place
    // for the same reason.
    if (rescued) {
        fs::rename(rescue, file, ec);
        if (ec) {
            return {nullptr, problem + "; moved it to " + aside.string() + ", and its values are in " +
                                 rescue.string() + " but could not be moved to its place (" + ec.message() + ")"};
        }
    }
    // Opens the rescued file just moved here, or creates an empty save when nothing was rescued.
    SqliteBackend::OpenOutcome fresh = SqliteBackend::Open(file);
    if (fresh.status != Status::Opened) {
        return {nullptr, problem + "; moved it to " + aside.string() + " but could not start a fresh save (" +
                             fresh.reason + ")"};
    }
    return {std::make_unique<KeyValueStore>(std::move(fresh.backend)),
            problem + "; moved it to " + aside.string() + " and started a fresh save" + kept};
}

// A relative XDG_DATA_HOME is ignored, as the XDG rules ask. With neither variable usable, the
// save goes into the working directory.
fs::path DefaultSavePath() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && *dataHome && fs::path(dataHome).is_absolute()) {
        return fs::path(dataHome) / "sinkhole" / "save.db";
    }
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".local" / "share" / "sinkhole" / "save.db";
    return "sinkhole-save.db";
}

// fs::remove does not report a missing file as an error, so an absent save or side file counts as
// success. It stops at the first file that cannot be removed.
std::string RemoveSaveFile(const fs::path& file) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        const fs::path path = WithSuffix(file, suffix);
        fs::remove(path, ec);
        if (ec) return "cannot remove " + path.string() + ": " + ec.message();
    }
    return {};
}

}  // namespace engine
