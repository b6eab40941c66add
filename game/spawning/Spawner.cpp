/*
 * An endless routine looks the pool up afresh each round, so a missing pool costs only the spawns
 * until one exists.
 */
#include "game/spawning/Spawner.h"

#include "game/spawning/ObjectPool.h"
#include "platform/core/GameObject.h"

void Spawner::Start() { StartRoutine(Spawn()); }

engine::Routine Spawner::Spawn() {
    int counter = 0;
    for (;;) {
        engine::GameObject* spawned = ObjectPool::Instance ? ObjectPool::Instance->GetPoolObject(counter % 2) : nullptr;
        // Advances even when nothing was lent, so the types keep alternating.
        counter += 1;
        if (spawned) spawned->transform().SetPosition({0.0f, 0.0f, 0.0f});
        co_await engine::Seconds(spawnInterval);
    }
}
