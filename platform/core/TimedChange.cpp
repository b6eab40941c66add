#include "platform/core/TimedChange.h"

#include <algorithm>

namespace engine {

Routine TimedChange(ChangePace pace, std::function<void(float)> apply, std::function<bool()> keepGoing) {
    float t = 0.0f;
    while (!keepGoing || keepGoing()) {
        t += pace.Step(Time::deltaTime());
        apply(std::clamp(t, 0.0f, 1.0f));
        co_await NextFrame();
        if (t >= 1.0f) break;
    }
}

}  // namespace engine
