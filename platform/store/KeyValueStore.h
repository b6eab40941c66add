#pragma once
// The persistent key-value store: 32-bit integers by text key.
//
// Reading a key that was never written gives 0, so an absent key and a stored 0 are the same
// to every reader. Writes are buffered in memory and reach the backend together when `Commit`
// runs (the frame loop calls it once at the end of every frame, and on quit), so every write a
// frame makes lands in one transaction or not at all.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace engine {

// Where committed values live. The SQLite file is the real one; the in-memory one serves tests.
class StoreBackend {
public:
    virtual ~StoreBackend() = default;
    // Every stored key with its value, read once when the store opens.
    virtual std::map<std::string, int32_t> LoadAll() = 0;
    // Writes all of `changes` in one transaction; returns false (and keeps nothing) on failure.
    virtual bool WriteAll(const std::map<std::string, int32_t>& changes) = 0;
    // Why the last WriteAll failed, in one line.
    virtual std::string LastError() const = 0;
    // Makes the committed values whole in the main file alone (a backup that copies only it
    // then holds everything). Backends without a log have nothing to do.
    virtual bool Checkpoint() { return true; }
};

class KeyValueStore {
public:
    explicit KeyValueStore(std::unique_ptr<StoreBackend> backend);
    // A store over a fresh in-memory backend.
    static std::unique_ptr<KeyValueStore> InMemory();

    int32_t GetInt(const std::string& key) const;
    void SetInt(const std::string& key, int32_t value);
    bool HasKey(const std::string& key) const;

    // Sends the writes buffered since the last commit to the backend in one transaction.
    // Returns false when the backend refused them; they stay buffered for the next try.
    bool Commit();
    bool HasPendingWrites() const { return !pending_.empty(); }
    // Why the last Commit failed, in one line.
    std::string LastCommitError() const { return backend_->LastError(); }

    // Goes on with `backend`, which already holds every value of this store (the caller wrote
    // them there): nothing is pending afterwards. The old backend is closed first.
    void MoveTo(std::unique_ptr<StoreBackend> backend);

    // Asks the owner of the save (SaveSession) to fold its log back at the end of this frame's
    // commit: the game calls it when it pauses, the moment a phone may back its files up.
    void RequestCheckpoint() { checkpointRequested_ = true; }
    // True once after RequestCheckpoint.
    bool TakeCheckpointRequest() { return std::exchange(checkpointRequested_, false); }
    // Folds the backend's log back (StoreBackend::Checkpoint).
    bool Checkpoint() { return backend_->Checkpoint(); }

    // Every key with its current value (committed or not), in key order: for the state summary.
    const std::map<std::string, int32_t>& All() const { return values_; }

private:
    std::unique_ptr<StoreBackend> backend_;
    std::map<std::string, int32_t> values_;
    std::map<std::string, int32_t> pending_;
    bool checkpointRequested_ = false;
};

}  // namespace engine
