#include "platform/store/SaveSession.h"

#include <system_error>

#include "platform/store/MemoryBackend.h"
#include "platform/store/SqliteBackend.h"

namespace engine {
namespace fs = std::filesystem;

SaveSession::SaveSession(fs::path file, bool reset, Report report) : file_(std::move(file)), report_(std::move(report)) {
    // A reset must not pull the save from under another copy of the game that has it open.
    OpenResult opened;
    if (reset) {
        opened = OpenSaveFile(file_);
        if (!opened.heldElsewhere) {
            opened = {};
            for (const fs::path& path : {file_, RescueName(file_)})
                if (std::string error = RemoveSaveFile(path); !error.empty()) report_(error);
            opened = OpenSaveFile(file_);
        }
    } else {
        opened = OpenSaveFile(file_);
    }
    if (opened.store) {
        if (!opened.message.empty()) report_(opened.message);
        store_ = std::move(opened.store);
        onDisk_ = !opened.readOnly;
        if (onDisk_) identity_ = IdentityOf(file_);
    } else if (opened.heldElsewhere) {
        heldElsewhere_ = true;
        report_(opened.message + "; close it and start again");
        store_ = KeyValueStore::InMemory();
    } else {
        report_(opened.message + "; playing without saving this time");
        store_ = KeyValueStore::InMemory();
    }
}

bool SaveSession::Commit() {
    const bool due = wroteSinceCheckpoint_ && std::chrono::steady_clock::now() - lastCheckpoint_ >= checkpointEvery_;
    return CommitAndMaybeFold(store_->TakeCheckpointRequest() || due);
}

bool SaveSession::Checkpoint() { return CommitAndMaybeFold(true); }

bool SaveSession::CommitAndMaybeFold(bool fold) {
    if (!onDisk_) return store_->Commit();
    const bool writes = store_->HasPendingWrites();
    // A commit into a file nobody can reach any more would be lost at exit.
    if ((writes || fold) && IdentityOf(file_) != identity_)
        return Written(Rescue("the save file " + file_.string() + " was deleted, moved or replaced while the game ran",
                              "replaced"));
    if (!store_->Commit())
        return Written(Rescue("saving to " + file_.string() + " failed (" + store_->LastCommitError() + ")", "corrupt"));
    if (rescueFailed_) report_("saving to " + file_.string() + " works again");
    rescueFailed_ = false;
    wroteSinceCheckpoint_ = wroteSinceCheckpoint_ || writes;
    // A failed fold loses nothing: the log still holds every commit.
    if (fold && store_->Checkpoint()) {
        wroteSinceCheckpoint_ = false;
        lastCheckpoint_ = std::chrono::steady_clock::now();
    }
    return (writes || fold) ? Written(true) : true;
}

bool SaveSession::Written(bool saved) {
    if (saved && onWritten) onWritten();
    return saved;
}

// The fresh file is written whole under a name of its own first and only then takes the save's
// place, so at every step one file on disk holds everything the player has.
bool SaveSession::Rescue(const std::string& failed, const char* asideWhy) {
    const fs::path fresh = RescueName(file_);
    auto cannot = [&](const std::string& reason) {
        if (!rescueFailed_) report_(failed + " and " + reason + "; the changes are kept in memory and saving goes on trying");
        rescueFailed_ = true;
        return false;
    };
    // On a full disk the refused file's log may be what holds the space the fresh save needs.
    store_->Checkpoint();
    std::error_code ec;
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
    if (std::string error = WriteWholeSave(fresh, store_->All()); !error.empty())
        return cannot("a fresh save " + fresh.string() + " " + error);

    // Let go of the refused file before it moves; the store keeps its values in memory meanwhile.
    auto inMemory = std::make_unique<MemoryBackend>();
    inMemory->contents()->values = store_->All();
    store_->MoveTo(std::move(inMemory));

    // What is at the path now (the refused file, or a replacement) is kept aside, never overwritten.
    fs::path aside;
    std::string moved;
    if (fs::symlink_status(file_, ec).type() != fs::file_type::not_found) {
        aside = AsideName(file_, std::chrono::system_clock::now(), asideWhy);
        moved = MoveSaveFile(file_, aside);
    }
    if (moved.empty()) fs::rename(fresh, file_, ec);
    const fs::path inUse = moved.empty() && !ec ? file_ : fresh;
    SqliteBackend::OpenOutcome reopened = SqliteBackend::Open(inUse);
    if (reopened.status != SqliteBackend::OpenStatus::Opened) {
        onDisk_ = false;
        rescueFailed_ = true;
        report_(failed + "; the whole game is saved in " + fresh.string() + " but it could not be opened again (" +
                reopened.reason + "); playing on without saving");
        return false;
    }
    store_->MoveTo(std::move(reopened.backend));
    rescueFailed_ = false;
    wroteSinceCheckpoint_ = false;
    lastCheckpoint_ = std::chrono::steady_clock::now();
    if (inUse != file_)
        report_(failed + "; the whole game is saved in " + fresh.string() + " instead (" +
                (moved.empty() ? ec.message() : moved) + ")");
    else if (aside.empty())
        report_(failed + "; saved the whole game to a fresh " + file_.string());
    else
        report_(failed + "; moved " + (std::string(asideWhy) == "replaced" ? "the file now there" : "it") + " to " +
                aside.string() + " and saved the whole game to a fresh " + file_.string());
    file_ = inUse;
    identity_ = IdentityOf(file_);
    return true;
}

}  // namespace engine
