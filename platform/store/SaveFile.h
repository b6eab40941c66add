#pragma once
// Finding, opening and resetting the player's save file.
//
// OpenSaveFile never loses a save: a file that is not a readable database, a damaged one, or a
// database that is not laid out as ours, is renamed aside in its own folder (bytes untouched,
// with its -wal/-shm/-journal side files) and a fresh save starts in its place, holding every
// value that could still be read from a damaged save of ours. The salvaged values are written and
// committed into a file of their own first (`<name>.rescue`), and only then is the damaged file
// moved aside and the rescue moved into its place, so a kill at any moment leaves every value in
// some file; a start that finds the save missing or empty beside such a leftover recovers from
// it. A log (-wal) that was not written on the main file beside it is moved aside unread.
//
// A save held by another process (another copy of the game) is not touched: the caller is told
// (`heldElsewhere`). A read-only save is read: the store then holds its values in memory and
// nothing is written. When the file cannot be opened at all (folder not writable) nothing is
// touched and the caller gets an error message instead of a store; the game then falls back to
// an in-memory store.
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/store/KeyValueStore.h"

namespace engine {

struct OpenResult {
    // The store over the save file; null when it could not be opened (see `message`).
    std::unique_ptr<KeyValueStore> store;
    // Empty when the file opened as it was. Otherwise one line for the player's console: either
    // why there is no store, or (with a store) what was wrong with the old file, where it was
    // moved and how many of its values the fresh save kept.
    std::string message;
    // No store: the save is held by another process (`message` says so).
    bool heldElsewhere = false;
    // The store holds the values of a save that cannot be written, in memory only.
    bool readOnly = false;
};

// Opens (or creates, with its parent folders) the save file at `file`.
OpenResult OpenSaveFile(const std::filesystem::path& file);

// $XDG_DATA_HOME/sinkhole/save.db when that variable holds an absolute path, else
// $HOME/.local/share/sinkhole/save.db, else sinkhole-save.db in the current folder.
std::filesystem::path DefaultSavePath();

// Deletes the save file and its side files (a leftover -wal would otherwise be replayed into the
// next fresh file). Call it only while no store has the file open. Returns an error message, or
// an empty string on success (a missing file is a success).
std::string RemoveSaveFile(const std::filesystem::path& file);

// Renames `from` to `to`, then its side files to the same names with their suffixes. Returns an
// error message, or "" on success. It stops at the first failure: the caller must then not start
// a fresh database at `from`, because a side file left behind would be read as part of it.
std::string MoveSaveFile(const std::filesystem::path& from, const std::filesystem::path& to);

// The name a rejected save file is moved to: `<name>.<why>-YYYYMMDD-HHMMSS` (local time of
// `when`; `why` is "corrupt" for a damaged or foreign file) beside it, or with `-2`, `-3`...
// appended when that name or its side files are taken.
std::filesystem::path AsideName(const std::filesystem::path& file, std::chrono::system_clock::time_point when,
                                const std::string& why = "corrupt");

// Where a whole save is written before it takes the place of the save at `file`.
std::filesystem::path RescueName(const std::filesystem::path& file);

// Writes a complete save holding `values` at `file` (replacing whatever is there), committed and
// folded into the main file. Returns an error message, or "" on success; a failure leaves no
// file behind.
std::string WriteWholeSave(const std::filesystem::path& file, const std::map<std::string, int32_t>& values);

// Which file a path leads to (device and inode); null when nothing is there.
struct FileIdentity {
    unsigned long long device = 0, inode = 0;
    bool operator==(const FileIdentity&) const = default;
};
std::optional<FileIdentity> IdentityOf(const std::filesystem::path& file);

}  // namespace engine
