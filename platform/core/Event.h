#pragma once
// Multicast callbacks: the game's parameterless (or few-parameter) events.
//
// `Invoke` calls the handlers in the order they were added, synchronously. Handlers may add or
// remove handlers while the event runs: the call walks a copy, so an added handler waits for
// the next Invoke and a removed one that has not run yet is skipped. Raising an event with no
// handlers does nothing.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

using EventToken = uint64_t;

template <class... Args>
class Event {
public:
    EventToken Add(std::function<void(Args...)> handler) {
        EventToken token = nextToken_++;
        handlers_.push_back(std::make_shared<Entry>(Entry{token, std::move(handler), true}));
        return token;
    }
    void Remove(EventToken token) {
        for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
            if ((*it)->token == token) {
                (*it)->live = false;
                handlers_.erase(it);
                return;
            }
        }
    }
    void Clear() {
        for (auto& e : handlers_) e->live = false;
        handlers_.clear();
    }
    bool HasHandlers() const { return !handlers_.empty(); }
    size_t HandlerCount() const { return handlers_.size(); }

    void Invoke(Args... args) const {
        if (handlers_.empty()) return;
        auto snapshot = handlers_;
        for (const auto& e : snapshot)
            if (e->live) e->handler(args...);
    }

private:
    struct Entry {
        EventToken token;
        std::function<void(Args...)> handler;
        bool live;
    };
    std::vector<std::shared_ptr<Entry>> handlers_;
    EventToken nextToken_ = 1;
};

}  // namespace engine
