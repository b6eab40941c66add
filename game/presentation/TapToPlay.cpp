/*
 * Awake captures the resting scale; each enable then replaces the pulse routine, which computes
 * the scale from that captured value every frame, so the swelling does not build up.
 */
#include "game/presentation/TapToPlay.h"

#include <cmath>

#include "game/presentation/EditorRange.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

void TapToPlay::Awake() { firstSize = transform().localScale(); }

void TapToPlay::OnEnable() {
    RequireInRange(*this, "TapToPlay", "scaleFactor", scaleFactor, 0.0f, 5.0f);
    RequireInRange(*this, "TapToPlay", "scaleSpeed", scaleSpeed, 0.0f, 10.0f);
    if (pulse_) StopRoutine(pulse_);
    pulse_ = StartRoutine(Pulse());
}

engine::Routine TapToPlay::Pulse() {
    float phase = 0.0f;
    for (;;) {
        phase += scaleSpeed * engine::Time::deltaTime();
        // The absolute sine peaks once every pi of phase; with scaleFactor 1 the scale grows by at
        // most 0.05.
        transform().SetLocalScale(firstSize + glm::vec3(1.0f) * (scaleFactor * 0.05f * std::abs(std::sin(phase))));
        co_await engine::NextFrame();
    }
}
