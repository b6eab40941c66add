/*
 * Start records the world position and launches a routine that, after a random delay, recomputes
 * the position from that record every frame, so a move made by other code is overwritten.
 */
#include "game/presentation/UpDownAnimation.h"

#include <cmath>

#include "game/presentation/EditorRange.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

void UpDownAnimation::Start() {
    RequireInRange(*this, "UpDownAnimation", "positionFactor", positionFactor, 0.0f, 5.0f);
    RequireInRange(*this, "UpDownAnimation", "positionSpeed", positionSpeed, 0.0f, 10.0f);
    firstPos = transform().position();
    StartRoutine(Bob());
}

engine::Routine UpDownAnimation::Bob() {
    co_await engine::Seconds(engine::Random::Range(0.5f, 1.0f));
    float phase = 0.0f;
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    for (;;) {
        phase += positionSpeed * engine::Time::deltaTime();
        // With positionFactor 2 the peak is 0.1 above the start; one rise and fall takes pi of
        // phase, about 3.14 s at positionSpeed 1.
        transform().SetPosition(firstPos + up * (positionFactor * 0.05f * std::abs(std::sin(phase))));
        co_await engine::NextFrame();
    }
}
