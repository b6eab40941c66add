#pragma once
// Takes objects from the pool on a timer, alternating types 0 and 1 (starting with 0), and puts
// each at the world origin. It never gives them back; a spawn the pool answers with nothing is
// skipped. Its routine starts on its first frame and runs as long as the spawner.
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

class Spawner : public engine::Component {
public:
    float spawnInterval = 1.0f;  // seconds between spawns

    void Start() override;

private:
    engine::Routine Spawn();
};
