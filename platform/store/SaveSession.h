#pragma once
// The player's save for one run of the game: opened once (OpenSaveFile), committed at the end of
// every frame and on quit, and held for the whole run (another copy of the game is refused).
//
// A commit the save file refuses is reported at once, in one line, and the whole game state is
// written into a fresh save at the same path; the refused file is moved aside beside it with its
// side files, as a damaged file found at open is. The same happens, with its own line, when a
// commit finds that the path no longer leads to the file the run has open (deleted, moved or
// replaced by another program): a replacement found there is moved aside, never overwritten.
// Progress never waits on a broken file. When even the fresh file cannot be written (a full
// disk), the changes stay in memory, every later commit tries again, and a line is printed only
// when that changes.
//
// The log is folded back into the main file (Checkpoint) when the game asks for it
// (KeyValueStore::RequestCheckpoint, on pause), every kCheckpointEvery of play that wrote
// something, and at exit, so a copy of the main file alone is a recent, whole save.
//
// Without a usable save file the run plays on in memory (`onDisk()` is false): a read-only save
// is played from its values, said once.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/store/KeyValueStore.h"
#include "platform/store/SaveFile.h"

namespace engine {

class SaveSession {
public:
    // One line for the player's console (the game prints it to stderr with its prefix).
    using Report = std::function<void(const std::string& line)>;

    static constexpr std::chrono::minutes kCheckpointEvery{3};

    // Opens the save at `file`, after deleting it when `reset` is set. Every problem is
    // reported through `report`, one line each.
    SaveSession(std::filesystem::path file, bool reset, Report report);

    KeyValueStore& store() { return *store_; }
    bool onDisk() const { return onDisk_; }
    // The save is held by another process: it was not touched, the store is an empty one in
    // memory, and the line saying so has been reported. The game should not start.
    bool heldByAnotherProcess() const { return heldElsewhere_; }

    // Commits what the frame wrote. Returns false while the changes are only in memory.
    bool Commit();
    // Commits, then folds the log back into the main file. Returns false while the changes are
    // only in memory.
    bool Checkpoint();
    // How long play may write before a commit also folds the log back (kCheckpointEvery).
    void SetCheckpointEvery(std::chrono::steady_clock::duration every) { checkpointEvery_ = every; }

    // Runs after every commit, fold or rescue that changed the save's files (frames that wrote
    // nothing do not count), once the files hold it: the browser copies them to its storage here.
    std::function<void()> onWritten;

private:
    bool CommitAndMaybeFold(bool fold);
    // Tells onWritten about a commit, fold or rescue that changed the files; returns `saved`.
    bool Written(bool saved);
    bool Rescue(const std::string& failed, const char* asideWhy);

    std::filesystem::path file_;
    Report report_;
    std::unique_ptr<KeyValueStore> store_;
    std::optional<FileIdentity> identity_;  // the file the run has open
    bool onDisk_ = false;
    bool heldElsewhere_ = false;
    bool rescueFailed_ = false;  // the last rescue could not write a fresh file (already said)
    bool wroteSinceCheckpoint_ = false;
    std::chrono::steady_clock::duration checkpointEvery_ = kCheckpointEvery;
    std::chrono::steady_clock::time_point lastCheckpoint_ = std::chrono::steady_clock::now();
};

}  // namespace engine
