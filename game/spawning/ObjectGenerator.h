#pragma once
// Drops a batch of random objects around itself: on its first frame a routine creates `objCount`
// copies of randomly chosen templates, one per frame, each at the generator's position; a frame
// later it becomes a child of the generator at a random offset (x and z in -0.5..0.5, y in
// 0.5..2.5), and its rigid body turns dynamic with a drag of 10, so it tumbles down softly.
// Without templates it creates nothing.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Prefab.h"
#include "platform/core/Routine.h"

class ObjectGenerator : public engine::Component {
public:
    std::vector<engine::Prefab> objects;
    int32_t objCount = 0;
    int32_t selection = 0;  // the template chosen last

    void Start() override;

private:
    engine::Routine Generate();
};
