#pragma once
// Routines: step sequences written as C++20 coroutines that wait between steps.
//
//   Routine Blink() {
//       for (int i = 0; i < 3; ++i) { Show(); co_await Seconds(0.2f); Hide(); co_await NextFrame(); }
//   }
//   StartRoutine(Blink());
//
// Rules the game's timings rely on:
// - Starting a routine runs it inside the StartRoutine call, up to its first wait.
// - A wait begun in frame N never resumes before frame N+1, whichever phase began it.
//   `NextFrame()` resumes in the routine step (after Update) of the next frame.
//   `Seconds(t)` begun at scaled time T resumes in the first frame whose time is >= T + t;
//   `Seconds(0)` is the next frame. Scaled waits freeze while the time scale is 0.
//   `SecondsRealtime(t)` follows unscaled time. `WaitUntil(f)` resumes in the first later frame
//   in which f() is true.
// - `co_await Other()` runs Other as a nested routine: it starts at once, and the outer one
//   goes on right after Other ends (in the same frame).
// - A routine belongs to the component that started it, and stops with it (see Component.h).
//   Stopping destroys the coroutine frames, so locals are destroyed and nothing runs again.
// - A routine may stop itself or its owner (SetActive(false), StopAllRoutines) while running:
//   its frames are destroyed as soon as it suspends.
#include <coroutine>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <vector>

#include "platform/core/SmallObjectPool.h"
#include "platform/core/Time.h"

namespace engine {

class Component;
struct TimeState;
class RoutineScheduler;
struct RoutineRecord;

using RoutineId = uint64_t;  // 0 is never a routine

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineRecord* record = nullptr;
        std::coroutine_handle<> continuation;  // the routine awaiting this one, if nested
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { throw; }
        // Frames come from the small-object pool: starting a routine is a frequent, small
        // allocation.
        static void* operator new(size_t bytes) { return SmallObjectPool::Allocate(bytes); }
        static void operator delete(void* block, size_t bytes) { SmallObjectPool::Free(block, bytes); }
    };

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    // Awaiting a routine from another routine runs it nested.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    friend class RoutineScheduler;
    explicit Routine(Handle h) : handle_(h) {}
    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }
    Handle handle_;
};

// Book-keeping for one started routine (its whole nested chain). The fields the resume pass
// reads every frame come first.
struct RoutineRecord {
    std::coroutine_handle<> leaf;  // the innermost suspended coroutine: what resumes next
    int64_t waitFrame = 0;         // resumes only in a frame after this one
    double resumeTime = 0.0;       // ... and once the clock below reaches this
    const std::function<bool()>* until = nullptr;  // ... and once this is true, if set (it lives
                                                   // in the waiting coroutine's frame)
    const TimeState* time = nullptr;
    bool realtime = false;         // the clock is unscaled time
    bool running = false;
    bool done = false;
    bool stopped = false;
    bool inUse = false;
    RoutineId id = 0;
    Component* owner = nullptr;
    // The owner's other live routines, so that stopping them all visits only its own.
    RoutineRecord* prevOfOwner = nullptr;
    RoutineRecord* nextOfOwner = nullptr;
    RoutineScheduler* scheduler = nullptr;
    Routine::Handle root;

    void BeginWait(std::coroutine_handle<> h, double clockTarget, bool onRealtime) {
        leaf = h;
        waitFrame = time->frameCount;
        resumeTime = clockTarget;
        realtime = onRealtime;
        until = nullptr;
    }
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().record->BeginWait(h, -std::numeric_limits<double>::infinity(), false);
    }
    void await_resume() const noexcept {}
};

struct Seconds {
    explicit Seconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        RoutineRecord& r = *h.promise().record;
        r.BeginWait(h, r.time->time + seconds, false);
    }
    void await_resume() const noexcept {}
};

struct SecondsRealtime {
    explicit SecondsRealtime(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        RoutineRecord& r = *h.promise().record;
        r.BeginWait(h, r.time->unscaledTime + seconds, true);
    }
    void await_resume() const noexcept {}
};

struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        RoutineRecord& r = *h.promise().record;
        r.BeginWait(h, -std::numeric_limits<double>::infinity(), false);
        r.until = &predicate;
    }
    void await_resume() const noexcept {}
};

// Owns the routines of one scene and resumes them in the routine step of each frame.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const TimeState& time) : time_(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;

    // Runs `routine` up to its first wait. Returns 0 (and drops the routine) when the owner's
    // object is not active.
    RoutineId Start(Component& owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const Component& owner);
    bool IsRunning(RoutineId id) const;

    // Resumes every routine whose wait is over, in the order they were started. Routines
    // started during this call wait for a later frame.
    void ResumeDue();
    size_t activeCount() const { return active_; }
    const TimeState& time() const { return time_; }

private:
    void Run(RoutineRecord& record);
    void Finish(RoutineRecord& record);
    bool Due(const RoutineRecord& record) const;

    const TimeState& time_;
    std::deque<RoutineRecord> pool_;      // stable addresses
    std::vector<RoutineRecord*> free_;
    std::vector<RoutineRecord*> order_;   // started order; finished entries removed by Compact
    RoutineId nextId_ = 1;
    size_t active_ = 0;
    bool needsCompact_ = false;
};

}  // namespace engine
