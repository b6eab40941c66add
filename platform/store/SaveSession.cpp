#include "platform/store/SaveSession.h"

#include <system_error>

#include "platform/store/MemoryBackend.h"
#include "platform/store/SaveFile.h"
#include "platform/store/SqliteBackend.h"

namespace engine {
namespace fs = std::filesystem;

SaveSession::SaveSession(fs::path file, bool reset, Report report) : file_(std::move(file)), report_(std::move(report)) {
    if (reset)
        if (std::string error = RemoveSaveFile(file_); !error.empty()) report_(error);
    OpenResult opened = OpenSaveFile(file_);
    if (opened.store) {
        if (!opened.message.empty()) report_(opened.message);
        store_ = std::move(opened.store);
        onDisk_ = true;
    } else {
        report_(opened.message + "; playing without saving this time");
        store_ = KeyValueStore::InMemory();
    }
}

bool SaveSession::Commit() {
    const bool writes = store_->HasPendingWrites();
    bool saved = store_->Commit();
    if (saved) {
        if (rescueFailed_) report_("saving to " + file_.string() + " works again");
        rescueFailed_ = false;
    } else {
        saved = onDisk_ && Rescue(store_->LastCommitError());
    }
    if (saved && writes && onDisk_ && onWritten) onWritten();
    return saved;
}

// The fresh file is written whole under a name of its own first and only then takes the save's
// place, so at every step one file on disk holds everything the player has.
bool SaveSession::Rescue(const std::string& why) {
    const std::string failed = "saving to " + file_.string() + " failed (" + why + ")";
    fs::path fresh = file_;
    fresh += ".rescue";
    auto cannot = [&](const std::string& reason) {
        if (!rescueFailed_) report_(failed + " and " + reason + "; the changes are kept in memory and saving goes on trying");
        rescueFailed_ = true;
        return false;
    };
    if (std::string error = RemoveSaveFile(fresh); !error.empty()) return cannot(error);
    {
        SqliteBackend::OpenOutcome created = SqliteBackend::Open(fresh);
        if (created.status != SqliteBackend::OpenStatus::Opened)
            return cannot("a fresh save " + fresh.string() + " could not be started (" + created.reason + ")");
        if (!created.backend->WriteAll(store_->All())) {
            const std::string reason = created.backend->LastError();
            created.backend.reset();
            RemoveSaveFile(fresh);
            return cannot("the fresh save " + fresh.string() + " could not be written (" + reason + ")");
        }
    }

    // Let go of the refused file before it moves; the store keeps its values in memory meanwhile.
    auto inMemory = std::make_unique<MemoryBackend>();
    inMemory->contents()->values = store_->All();
    store_->MoveTo(std::move(inMemory));

    const fs::path aside = AsideName(file_, std::chrono::system_clock::now());
    std::string moved = MoveSaveFile(file_, aside);
    std::error_code ec;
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
    if (inUse == file_)
        report_(failed + "; moved it to " + aside.string() + " and saved the whole game to a fresh " + file_.string());
    else
        report_(failed + "; the whole game is saved in " + fresh.string() + " instead (" +
                (moved.empty() ? ec.message() : moved) + ")");
    file_ = inUse;
    return true;
}

}  // namespace engine
