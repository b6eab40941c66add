#pragma once
// The player's save for one run of the game: opened once (OpenSaveFile), committed at the end of
// every frame and on quit.
//
// A commit the save file refuses is reported at once, in one line, and the whole game state is
// written into a fresh save at the same path; the refused file is moved aside beside it with its
// side files, as a damaged file found at open is. Progress never waits on a broken file. When
// even the fresh file cannot be written (a full disk), the changes stay in memory, every later
// commit tries again, and a line is printed only when that changes.
//
// Without a usable save file the run plays on in memory (`onDisk()` is false).
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/store/KeyValueStore.h"

namespace engine {

class SaveSession {
public:
    // One line for the player's console (the game prints it to stderr with its prefix).
    using Report = std::function<void(const std::string& line)>;

    // Opens the save at `file`, after deleting it when `reset` is set. Every problem is
    // reported through `report`, one line each.
    SaveSession(std::filesystem::path file, bool reset, Report report);

    KeyValueStore& store() { return *store_; }
    bool onDisk() const { return onDisk_; }

    // Commits what the frame wrote. Returns false while the changes are only in memory.
    bool Commit();

    // Runs after every commit that wrote to the save file (frames that wrote nothing do not
    // count), once the file holds it: the browser copies the file to its storage from here.
    std::function<void()> onWritten;

private:
    bool Rescue(const std::string& why);

    std::filesystem::path file_;
    Report report_;
    std::unique_ptr<KeyValueStore> store_;
    bool onDisk_ = false;
    bool rescueFailed_ = false;  // the last rescue could not write a fresh file (already said)
};

}  // namespace engine
