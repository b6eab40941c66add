#pragma once
// Bobs an object above its start height: it rises and comes back, never sinking below it.
//
// First frame: remembers its world position, waits a random 0.5 to 1 s (so several hints do not
// bob in step), then every frame: phase += positionSpeed x dt; position = start + up x
// (positionFactor x 0.05 x |sin(phase)|). It runs until the object is hidden or destroyed (a
// routine: showing the object again does not restart it).
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

class UpDownAnimation : public engine::Component {
public:
    float positionFactor = 1.0f;  // 0 to 5
    float positionSpeed = 1.0f;   // 0 to 10
    glm::vec3 firstPos{0.0f};     // captured on the first frame

    // First frame: checks the ranges (std::out_of_range), captures firstPos and starts bobbing.
    void Start() override;

private:
    engine::Routine Bob();
};
