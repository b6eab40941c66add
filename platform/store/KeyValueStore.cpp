#include "platform/store/KeyValueStore.h"

#include "platform/store/MemoryBackend.h"

namespace engine {

KeyValueStore::KeyValueStore(std::unique_ptr<StoreBackend> backend)
    : backend_(std::move(backend)), values_(backend_->LoadAll()) {}

std::unique_ptr<KeyValueStore> KeyValueStore::InMemory() {
    return std::make_unique<KeyValueStore>(std::make_unique<MemoryBackend>());
}

int32_t KeyValueStore::GetInt(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

// Every call is a write, even when the value equals the stored one: the key then exists in the
// backend after the next commit, and callers never have to guess whether a write was dropped.
void KeyValueStore::SetInt(const std::string& key, int32_t value) {
    values_[key] = value;
    pending_[key] = value;
}

bool KeyValueStore::HasKey(const std::string& key) const { return values_.contains(key); }

bool KeyValueStore::Commit() {
    // Most frames write nothing; they must not cost a transaction.
    if (pending_.empty()) return true;
    if (!backend_->WriteAll(pending_)) return false;
    pending_.clear();
    return true;
}

void KeyValueStore::MoveTo(std::unique_ptr<StoreBackend> backend) {
    backend_.reset();
    backend_ = std::move(backend);
    pending_.clear();
}

}  // namespace engine
