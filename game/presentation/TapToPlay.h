#pragma once
// The start hint's pulse: the graphic swells a little and comes back, over and over.
//
// At creation it remembers its local scale. Each time it is enabled the pulse starts again from
// phase 0: every frame phase += scaleSpeed x dt and scale = start + (1, 1, 1) x (scaleFactor x
// 0.05 x |sin(phase)|). Hiding the object stops it.
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

class TapToPlay : public engine::Component {
public:
    float scaleFactor = 1.0f;  // 0 to 5
    float scaleSpeed = 1.0f;   // 0 to 10
    glm::vec3 firstSize{1.0f};

    // At creation: captures firstSize.
    void Awake() override;
    // Each enable: checks the ranges (std::out_of_range) and restarts the pulse from phase 0 (a
    // pulse still running from an earlier enable is stopped first, so only one ever runs).
    void OnEnable() override;

private:
    engine::Routine Pulse();
    engine::RoutineId pulse_ = 0;
};
