#pragma once
// Typed pools of hidden copies, lent out and given back instead of created and destroyed.
//
// At creation every pool makes `poolSize` copies of its template (placed where the template
// builds itself, without parent), tells copies that carry an Iid their type, hides them and
// queues them. GetPoolObject lends the copy that has waited longest and shows it; killPoolObject
// takes one back to the end of its type's queue and despawns it (engine::Despawn): every
// reference, routine, tween and subscription of the life that ended reads as gone, so nothing
// from a previous loan can move the object's next one, while the references its template wired
// between its own parts follow it (Component::OnDespawn). Start runs once per copy; what a copy must
// do on every loan belongs in its OnEnable or in the borrower's call.
//
// Types outside the array are refused: GetPoolObject returns nullptr, killPoolObject does nothing
// and returns nullptr. An empty queue of a valid type grows its pool by one fresh copy (said once
// in the log per type), since borrowers expect an object. An object given back that is already
// queued is not queued twice.
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Prefab.h"
#include "platform/core/Warning.h"

namespace engine {
class GameObject;
}

class ObjectPool : public engine::Component {
public:
    struct Pool {
        std::deque<engine::Ref<engine::GameObject>> pooledObjects;  // oldest first
        engine::Prefab objectPrefab;
        int32_t poolSize = 0;
        engine::WarnOnce ranDry;  // the empty-queue growth is reported once
        // For each object slot, the generation of the copy queued in it (0: none). Ids change
        // with every despawn, so the slot of a copy someone destroyed, taken by a new object,
        // never reads as queued.
        std::vector<uint32_t> queuedGeneration;
        bool IsQueued(engine::ObjectId id) const {
            return id.index < queuedGeneration.size() && queuedGeneration[id.index] == id.generation;
        }
        void MarkQueued(engine::ObjectId id) {
            if (id.index >= queuedGeneration.size()) queuedGeneration.resize(id.index + 1, 0);
            queuedGeneration[id.index] = id.generation;
        }
        void MarkLent(engine::ObjectId id) {
            if (IsQueued(id)) queuedGeneration[id.index] = 0;
        }
    };

    static inline ObjectPool* Instance = nullptr;

    // Set before Awake (the builder does); the position is the object type.
    std::vector<Pool> pools;

    engine::GameObject* GetPoolObject(int objectType);
    engine::GameObject* killPoolObject(int objectType, engine::GameObject& obj);

    // How many copies of a type wait in its queue (0 for a type outside the array).
    size_t QueuedCount(int objectType) const;

    void Awake() override;
    void OnDestroy() override;

private:
    engine::GameObject& MakeCopy(int objectType);
    void Enqueue(Pool& pool, engine::GameObject& copy);
    bool ValidType(int objectType) const;
};
