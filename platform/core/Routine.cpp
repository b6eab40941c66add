#include "platform/core/Routine.h"

#include <algorithm>
#include <limits>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace engine {

// Scaled clocks are doubles summed frame by frame; this keeps "0.2 s after T" from slipping a
// frame because twelve sixtieths added up to 0.19999999.
static constexpr double kWaitEpsilon = 1e-6;

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) {
    promise_type& child = handle_.promise();
    child.record = parent.promise().record;
    child.continuation = parent;
    child.record->leaf = handle_;
    return handle_;  // the nested routine starts right away
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) {
        p.record->leaf = p.continuation;
        return p.continuation;  // the outer routine goes on in the same frame
    }
    p.record->done = true;
    return std::noop_coroutine();
}

RoutineScheduler::~RoutineScheduler() {
    for (RoutineRecord* r : order_)
        if (r->inUse && r->root) r->root.destroy();
}

RoutineId RoutineScheduler::Start(Component& owner, Routine routine) {
    Routine::Handle handle = routine.release();
    if (!handle) return 0;
    if (!owner.gameObject().activeInHierarchy()) {
        handle.destroy();
        return 0;
    }
    RoutineRecord* record;
    if (!free_.empty()) {
        record = free_.back();
        free_.pop_back();
    } else {
        record = &pool_.emplace_back();
    }
    *record = RoutineRecord{};
    record->id = nextId_++;
    record->owner = &owner;
    record->scheduler = this;
    record->time = &time_;
    record->root = handle;
    record->leaf = handle;
    record->inUse = true;
    handle.promise().record = record;
    order_.push_back(record);
    record->nextOfOwner = owner.routines_;
    if (owner.routines_) owner.routines_->prevOfOwner = record;
    owner.routines_ = record;
    ++active_;
    RoutineId id = record->id;
    Run(*record);
    return id;
}

void RoutineScheduler::Run(RoutineRecord& record) {
    record.running = true;
    record.leaf.resume();
    record.running = false;
    if (record.done || record.stopped) Finish(record);
}

void RoutineScheduler::Finish(RoutineRecord& record) {
    if (!record.inUse || !record.root) return;
    Routine::Handle root = record.root;
    record.root = {};
    record.leaf = {};
    record.until = nullptr;
    record.done = true;
    if (record.prevOfOwner) record.prevOfOwner->nextOfOwner = record.nextOfOwner;
    else record.owner->routines_ = record.nextOfOwner;
    if (record.nextOfOwner) record.nextOfOwner->prevOfOwner = record.prevOfOwner;
    record.prevOfOwner = record.nextOfOwner = nullptr;
    --active_;
    needsCompact_ = true;
    root.destroy();  // destroys nested frames too: they are temporaries inside the outer ones
}

void RoutineScheduler::Stop(RoutineId id) {
    for (RoutineRecord* r : order_) {
        if (r->id != id || !r->root) continue;
        if (r->running) r->stopped = true;
        else Finish(*r);
        return;
    }
}

// Only the owner's own routines are visited. One that is running (the caller is inside it) is
// marked and finished when it yields; the others go now. Going again from the head after each
// finish keeps the walk sound whatever a destroyed frame's destructors do.
void RoutineScheduler::StopAll(const Component& owner) {
    RoutineRecord* r = owner.routines_;
    while (r) {
        if (r->running) {
            r->stopped = true;
            r = r->nextOfOwner;
            continue;
        }
        Finish(*r);
        r = owner.routines_;
    }
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    for (const RoutineRecord* r : order_)
        if (r->id == id) return r->root && !r->stopped;
    return false;
}

bool RoutineScheduler::Due(const RoutineRecord& r) const {
    if (time_.frameCount <= r.waitFrame) return false;
    double clock = r.realtime ? time_.unscaledTime : time_.time;
    if (clock + kWaitEpsilon < r.resumeTime) return false;
    return !r.until || (*r.until)();
}

void RoutineScheduler::ResumeDue() {
    const size_t count = order_.size();  // routines started during this pass wait
    constexpr size_t kAhead = 8;         // records and frames are fetched this far ahead
    for (size_t i = 0; i < count; ++i) {
        if (i + kAhead < count) __builtin_prefetch(order_[i + kAhead]);
        if (i + kAhead / 2 < count) {
            if (void* frame = order_[i + kAhead / 2]->leaf.address()) __builtin_prefetch(frame);
        }
        RoutineRecord* r = order_[i];
        if (!r->root || r->stopped || r->running) continue;
        if (Due(*r)) Run(*r);
    }
    if (!needsCompact_) return;
    needsCompact_ = false;
    auto end = std::remove_if(order_.begin(), order_.end(), [this](RoutineRecord* r) {
        if (r->root) return false;
        r->inUse = false;
        free_.push_back(r);
        return true;
    });
    order_.erase(end, order_.end());
}

}  // namespace engine
