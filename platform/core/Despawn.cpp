#include "platform/core/Despawn.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace engine {

// The walks over a despawned hierarchy. A part waiting to be destroyed (an object or a component
// destroyed just before the despawn) is passed over: it keeps its id, so the teardown at the end
// of the frame still finds it, and it is not told to move its Refs.
class DespawnWalk {
public:
    // The components to tell, gathered while re-issuing: a template's handful fits, a bigger
    // hierarchy is walked again instead.
    struct Gathered {
        static constexpr size_t kRoom = 32;
        Component* components[kRoom];
        size_t count = 0;
    };

    static void Reissue(GameObject& object, Gathered& gathered) {
        object.ReissueId();
        object.transform().ReissueId();
        for (const auto& component : object.components()) {
            if (component->destroyQueued_) continue;
            const ObjectId old = component->id();
            component->ReissueId();
            if (component->inStartQueue_) object.scene().MoveStartEntry(*component, old);
            if (gathered.count < Gathered::kRoom) gathered.components[gathered.count] = component.get();
            ++gathered.count;
        }
        for (Transform* child : object.transform().children())
            if (!child->gameObject().destroyQueued()) Reissue(child->gameObject(), gathered);
    }

    // Parent first, as gathered (Destroy is deferred: none of them is freed while others move
    // their Refs).
    static void Tell(const Gathered& gathered, const IdRemap& remap) {
        for (size_t i = 0; i < gathered.count; ++i)
            if (!gathered.components[i]->destroyQueued_) gathered.components[i]->OnDespawn(remap);
    }

    // The same for a hierarchy too big to gather. By index: a component may add others to its
    // object while it moves its Refs.
    static void Tell(GameObject& object, const IdRemap& remap) {
        for (size_t i = 0; i < object.components().size(); ++i) {
            Component& component = *object.components()[i];
            if (!component.destroyQueued_) component.OnDespawn(remap);
        }
        for (Transform* child : object.transform().children())
            if (!child->gameObject().destroyQueued()) Tell(child->gameObject(), remap);
    }

    // The part of `object`'s hierarchy whose id before the despawn was `old`, or a null id. Each
    // part re-issued its id once, so its old id is its id now with the generation before.
    static ObjectId FindNextLife(const GameObject& object, ObjectId old) {
        if (IsNextLifeOf(object, old)) return object.id();
        if (IsNextLifeOf(object.transform(), old)) return object.transform().id();
        for (const auto& component : object.components())
            if (!component->destroyQueued_ && IsNextLifeOf(*component, old)) return component->id();
        for (const Transform* child : object.transform().children())
            if (!child->gameObject().destroyQueued())
                if (const ObjectId found = FindNextLife(child->gameObject(), old)) return found;
        return {};
    }

private:
    static bool IsNextLifeOf(const Object& part, ObjectId old) {
        const ObjectId now = part.id();
        return now.index == old.index && now.generation == old.generation + 1;
    }
};

ObjectId IdRemap::operator()(ObjectId old) const {
    if (!old) return old;
    const ObjectId found = DespawnWalk::FindNextLife(root_, old);
    return found ? found : old;
}

void Despawn(GameObject& object) {
    if (object.destroyQueued()) return;
    object.SetActive(false);
    DespawnWalk::Gathered gathered;
    DespawnWalk::Reissue(object, gathered);
    const IdRemap remap(object);
    if (gathered.count <= DespawnWalk::Gathered::kRoom) DespawnWalk::Tell(gathered, remap);
    else DespawnWalk::Tell(object, remap);
}

}  // namespace engine
