/*
 * Keeps committed values in a map behind a shared pointer, so backends built over the same
 * contents see each other's writes; a refused write changes neither map nor count.
 */
#include "platform/store/MemoryBackend.h"

namespace engine {

MemoryBackend::MemoryBackend() : MemoryBackend(std::make_shared<Contents>()) {}

MemoryBackend::MemoryBackend(std::shared_ptr<Contents> contents) : contents_(std::move(contents)) {}

std::map<std::string, int32_t> MemoryBackend::LoadAll() { return contents_->values; }

bool MemoryBackend::WriteAll(const std::map<std::string, int32_t>& changes) {
    if (contents_->failWrites) return false;
    for (const auto& [key, value] : changes) contents_->values[key] = value;
    ++contents_->transactions;
    return true;
}

}  // namespace engine
