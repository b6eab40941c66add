/*
 * Keeps a queue of hidden copies per type, with a table of generations beside it that tells
 * whether an object is waiting there. Awake fills the queues; lending pops the front and clears
 * the table entry, and giving back despawns the object and appends it. Queue and table must change
 * together, or a copy could be queued twice or a lent one turned away on its return.
 */
#include "game/spawning/ObjectPool.h"

#include <algorithm>

#include "game/spawning/Iid.h"
#include "platform/core/Despawn.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Warning.h"


bool ObjectPool::ValidType(int objectType) const {
    return objectType >= 0 && static_cast<size_t>(objectType) < pools.size();
}

// Indexes without a check, so the type must be valid. The copy is not queued here.
engine::GameObject& ObjectPool::MakeCopy(int objectType) {
    engine::GameObject& copy = scene().Instantiate(pools[static_cast<size_t>(objectType)].objectPrefab);
    for (Iid* tagged : copy.GetComponents<Iid>()) tagged->setId(objectType);
    return copy;
}

void ObjectPool::Enqueue(Pool& pool, engine::GameObject& copy) {
    pool.MarkQueued(copy.id());
    pool.pooledObjects.emplace_back(copy);
}

void ObjectPool::Awake() {
    Instance = this;
    for (size_t i = 0; i < pools.size(); ++i) {
        Pool& pool = pools[i];
        pool.pooledObjects.clear();
        for (int32_t n = 0; n < pool.poolSize; ++n) {
            engine::GameObject& copy = MakeCopy(static_cast<int>(i));
            copy.SetActive(false);
            Enqueue(pool, copy);
        }
    }
}

void ObjectPool::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

engine::GameObject* ObjectPool::GetPoolObject(int objectType) {
    if (!ValidType(objectType)) return nullptr;
    Pool& pool = pools[static_cast<size_t>(objectType)];
    engine::GameObject* lent = nullptr;
    while (!lent && !pool.pooledObjects.empty()) {
        const engine::Ref<engine::GameObject> oldest = pool.pooledObjects.front();
        pool.pooledObjects.pop_front();
        // Uses the id kept in the reference, since the object itself may be gone.
        pool.MarkLent(oldest.id());
        lent = oldest.get();  // null for a copy someone destroyed while it waited: skipped
    }
    if (!lent) {
        if (!pool.ranDry.said())
            pool.ranDry("the pool of '" + pool.objectPrefab.name() + "' ran dry; it makes more copies as they are asked for");
        lent = &MakeCopy(objectType);
    }
    lent->SetActive(true);
    return lent;
}

engine::GameObject* ObjectPool::killPoolObject(int objectType, engine::GameObject& obj) {
    if (!ValidType(objectType)) return nullptr;
    Pool& pool = pools[static_cast<size_t>(objectType)];
    if (pool.IsQueued(obj.id())) return &obj;  // already waiting: not queued twice
    // Comes before Enqueue because despawning changes the id, and the table must record the new
    // one.
    engine::Despawn(obj);
    // An object already due for destruction stays out of the queue, though the call still returns
    // it.
    if (!obj.destroyQueued()) Enqueue(pool, obj);
    return &obj;
}

size_t ObjectPool::QueuedCount(int objectType) const {
    if (!ValidType(objectType)) return 0;
    const auto& queue = pools[static_cast<size_t>(objectType)].pooledObjects;
    return static_cast<size_t>(std::count_if(queue.begin(), queue.end(), [](const auto& r) { return static_cast<bool>(r); }));
}
