#pragma once
// A store backend that keeps committed values in memory: the headless fixture's store, and the
// fallback when the save file cannot be opened.
//
// Its contents live in a shared `Contents` so a test can keep a handle on them after handing the
// backend to a `KeyValueStore`: it can read what was committed, build a second store over the same
// contents (a "relaunch"), or make the next writes fail.
#include <map>
#include <memory>
#include <string>

#include "platform/store/KeyValueStore.h"

namespace engine {

class MemoryBackend final : public StoreBackend {
public:
    struct Contents {
        std::map<std::string, int32_t> values;  // what has been committed
        bool failWrites = false;                // while true, WriteAll refuses and changes nothing
        int transactions = 0;                   // successful WriteAll calls so far
    };

    MemoryBackend();  // over fresh, empty contents
    explicit MemoryBackend(std::shared_ptr<Contents> contents);

    const std::shared_ptr<Contents>& contents() const { return contents_; }

    std::map<std::string, int32_t> LoadAll() override;
    bool WriteAll(const std::map<std::string, int32_t>& changes) override;
    std::string LastError() const override { return "the store refuses writes"; }

private:
    std::shared_ptr<Contents> contents_;
};

}  // namespace engine
