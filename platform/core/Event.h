#pragma once
// Multicast callbacks: the game's parameterless (or few-parameter) events.
//
// `Invoke` calls the handlers in the order they were added, synchronously. Handlers may add or
// remove handlers while the event runs: the call walks a copy, so an added handler waits for
// the next Invoke and a removed one that has not run yet is skipped. Raising an event with no
// handlers does nothing.
//
// Owners. A handler added with an owner (a game object or component) lives as long as its owner:
// once the owner is gone (torn down at the end of the frame that destroyed it) the handler is
// skipped and its entry pruned, exactly as routines and tweens die with their objects. So a
// component subscribing itself needs no token and no OnDestroy bookkeeping:
//
//     ui.OnLevelStart.Add(*this, [this] { OnLevelStart(); });
//
// `Remove(token)` stays for an explicit early disconnect; `RemoveAll(tokens)` takes back every entry
// a subscriber added, leaving the entries of others in place. A handler added without an owner lives
// until it is removed or the event is cleared; capture only what outlives the event in it.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Object.h"

namespace engine {

using EventToken = uint64_t;

template <class... Args>
class Event {
public:
    // A handler bound to `owner`: skipped and dropped once the owner is gone.
    EventToken Add(const Object& owner, std::function<void(Args...)> handler) {
        return Insert(owner.id(), true, std::move(handler));
    }
    // A handler without an owner: lives until Remove or Clear.
    EventToken Add(std::function<void(Args...)> handler) { return Insert(ObjectId{}, false, std::move(handler)); }

    void Remove(EventToken token) {
        for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
            if ((*it)->token == token) {
                (*it)->live = false;
                handlers_.erase(it);
                return;
            }
        }
    }
    // Removes the entries of `tokens` (those already gone are skipped) and empties `tokens`.
    void RemoveAll(std::vector<EventToken>& tokens) {
        for (EventToken token : tokens) Remove(token);
        tokens.clear();
    }
    void Clear() {
        for (auto& e : handlers_) e->live = false;
        handlers_.clear();
    }
    // Handlers whose owners are still alive (entries of gone owners are pruned first).
    bool HasHandlers() const {
        Prune();
        return !handlers_.empty();
    }
    size_t HandlerCount() const {
        Prune();
        return handlers_.size();
    }

    void Invoke(Args... args) const {
        Prune();
        if (handlers_.empty()) return;
        auto snapshot = handlers_;
        for (const auto& e : snapshot)
            if (e->live && e->OwnerAlive()) e->handler(args...);
    }

private:
    struct Entry {
        EventToken token;
        std::function<void(Args...)> handler;
        bool live;
        bool owned;
        ObjectId owner;
        bool OwnerAlive() const { return !owned || Object::Lookup(owner) != nullptr; }
    };

    EventToken Insert(ObjectId owner, bool owned, std::function<void(Args...)> handler) {
        EventToken token = nextToken_++;
        handlers_.push_back(std::make_shared<Entry>(Entry{token, std::move(handler), true, owned, owner}));
        return token;
    }
    // Drops the entries of owners that are gone. The handler lists are short (a few subscribers),
    // so a pass on every call costs less than bookkeeping on every destroy.
    void Prune() const {
        std::erase_if(handlers_, [](const std::shared_ptr<Entry>& e) {
            if (e->OwnerAlive()) return false;
            e->live = false;
            return true;
        });
    }

    mutable std::vector<std::shared_ptr<Entry>> handlers_;
    EventToken nextToken_ = 1;
};

}  // namespace engine
