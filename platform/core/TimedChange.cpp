/*
 * Runs a per-frame count as a coroutine; the 0→1 form awaits the general counter and only adds the
 * clamp.
 */
#include "platform/core/TimedChange.h"

#include <algorithm>
#include <utility>

#include "platform/core/Time.h"

namespace engine {

Routine TimedChange(ChangePace pace, std::function<void(float)> apply, std::function<bool()> keepGoing) {
    // Capturing apply by reference holds because this coroutine's frame, which owns the parameter,
    // stays suspended until the nested count ends.
    co_await TimedCount(pace, 0.0f, 1.0f, [&apply](float t) { apply(std::clamp(t, 0.0f, 1.0f)); },
                        std::move(keepGoing));
}

Routine TimedCount(ChangePace pace, float from, float to, std::function<void(float)> apply,
                   std::function<bool()> keepGoing) {
    const bool up = to >= from;
    float count = from;
    while (!keepGoing || keepGoing()) {
        count += pace.Step(Time::deltaTime());
        apply(count);
        co_await NextFrame();
        if (up ? count >= to : count <= to) break;
    }
}

}  // namespace engine
