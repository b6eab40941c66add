#pragma once
// A scene: the objects of one level of play, their routines, tweens and adapter systems.
//
// Structural changes and when they take effect:
// - CreateObject / Instantiate / AddComponent: at once; the new components are not called by
//   the pass that is running, and get their Start in the next Start step.
// - SetActive / SetParent: at once.
// - Destroy: deferred to the end of the frame (step 7); `Destroy(obj, t)` to the first frame end
//   whose scaled time is at least t seconds later. Until then the object still runs; after it,
//   every Ref to it reads null. The object goes with the children it has at the teardown: a child
//   moved out before then stays, one moved in goes too.
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Prefab.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneSystem.h"
#include "platform/core/Tween.h"

namespace engine {

class Engine;

class Scene {
public:
    Scene(Engine& engine, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;

    const std::string& name() const { return name_; }
    Engine& engine() const { return engine_; }

    GameObject& CreateObject(std::string name = "GameObject", Transform* parent = nullptr);
    // Builds `prefab` and places its root at a world pose under `parent`; Awake runs at the end.
    GameObject& Instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                            Transform* parent = nullptr);
    // Builds `prefab` under `parent` keeping the pose the builder gave it (local to `parent`).
    GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);
    void Destroy(GameObject& object, float delaySeconds = 0.0f);
    void Destroy(Component& component);

    // While a build scope is open, new objects and components wait: Awake/OnEnable run for all of
    // them, parent first in creation order, when the outermost scope ends. Scene builders and
    // Instantiate use it; tests may too.
    void BeginBuild();
    void EndBuild();
    struct BuildScope {
        explicit BuildScope(Scene& s) : scene(s) { scene.BeginBuild(); }
        ~BuildScope() { scene.EndBuild(); }
        Scene& scene;
    };

    // First active object with this name (or with inactive ones too).
    GameObject* Find(std::string_view name, bool includeInactive = false) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    RoutineScheduler& routines() { return routines_; }
    TweenRunner& tweens() { return tweens_; }

    // The scene's system of type T, created on first use and put in its phase's place
    // (SceneSystem.h).
    template <class T>
    T& System();
    template <class T>
    T* FindSystem() const;

    size_t objectCount() const;
    size_t componentCount() const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // --- frame steps, called by Engine -----------------------------------------------------
    void RunStarts();
    void RunFixedStep(float dt);  // FixedUpdate, then each system's FixedStep
    void RunUpdate();             // each system's BeforeUpdate, then Update
    void RunLateUpdate();
    void RunEndOfFrame();  // delayed destroys that are due, teardown, systems' EndOfFrame, compaction

private:
    friend class GameObject;
    friend class Component;
    friend class DespawnWalk;  // platform/core/Despawn.cpp moves a despawned part's start entry
    friend void AttachComponent(Scene&, GameObject&, std::unique_ptr<Component>, ComponentPasses);

    void Attach(GameObject& object, std::unique_ptr<Component> component, ComponentPasses passes);
    void RefreshActivation(GameObject& object);
    void CollectActivationChange(GameObject& object, bool active);
    void RunActivation(size_t first);
    void RunDeactivation(size_t first);
    void AwakeAndEnable(Component& c);
    void EnableCallbacks(Component& c, bool enable);
    void QueueStart(Component& c);
    // A component waiting for its Start got a new id (despawn): its queued entry follows it, so it
    // still starts once it is active again. `old` is the id the entry was queued under.
    void MoveStartEntry(Component& c, ObjectId old);
    void TearDown(GameObject& object);
    void TearDownComponent(Component& c);
    void Unregister(Component& c);
    void Free(GameObject& object);
    void MarkDestroyQueued(GameObject& object);
    void RefreshDestroyQueued(GameObject& object);  // after a reparent
    void CompactLists();
    template <class T>
    T& MakeSystem();
    SceneSystem& AddSystem(std::type_index type, std::unique_ptr<SceneSystem> system);
    template <class Hook>
    void RunSystemHook(Hook&& hook);

    Engine& engine_;
    std::string name_;
    RoutineScheduler routines_;
    TweenRunner tweens_;
    std::vector<std::pair<std::type_index, std::unique_ptr<SceneSystem>>> systems_;  // in phase order
    std::vector<SceneSystem*> systemBySlot_;  // by detail::SystemTypeSlot<T>(); null: not made yet
    // The objects whose activation is changing, for every activation under way: each appends its
    // own range and drops it when done (a nested one after the outer's), so that showing and
    // hiding allocate nothing once the list has grown.
    struct ActivationEntry {
        GameObject* object;
        ObjectId id;  // the object's id when listed: a despawn or teardown since then changed it
        bool current() const { return Object::Lookup(id) == object; }
    };
    std::vector<ActivationEntry> activationList_;
    bool inSystemHook_ = false;
    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order; freed slots null until compaction
    std::vector<Component*> updates_, lateUpdates_, fixedUpdates_;
    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    struct Delayed {
        Ref<GameObject> object;
        double time;
    };
    std::vector<Delayed> delayedDestroys_;
    std::vector<GameObject*> building_;
    int buildDepth_ = 0;
    bool listsDirty_ = false;
    bool unloading_ = false;
};

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
    for (const auto& o : objects_) {
        if (!o || o->tornDown_ || (!includeInactive && !o->activeInHierarchy())) continue;
        if (T* c = o->GetComponent<T>()) return c;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (const auto& o : objects_) {
        if (!o || o->tornDown_ || (!includeInactive && !o->activeInHierarchy())) continue;
        for (T* c : o->GetComponents<T>()) out.push_back(c);
    }
    return out;
}

namespace detail {
// A small number per system type, handed out on first use: the index of its slot in a scene.
size_t NextSystemTypeSlot();
template <class T>
size_t SystemTypeSlot() {
    static const size_t slot = NextSystemTypeSlot();
    return slot;
}
}  // namespace detail

// The look-up inlines into every OnEnable and OnDisable that reaches a system; making one does not.
template <class T>
T& Scene::System() {
    if (T* existing = FindSystem<T>()) [[likely]]
        return *existing;
    return MakeSystem<T>();
}

template <class T>
[[gnu::noinline]] T& Scene::MakeSystem() {
    T& made = static_cast<T&>(AddSystem(std::type_index(typeid(T)), std::make_unique<T>(*this)));
    const size_t slot = detail::SystemTypeSlot<T>();
    if (systemBySlot_.size() <= slot) systemBySlot_.resize(slot + 1, nullptr);
    systemBySlot_[slot] = &made;
    return made;
}

// Components reach their system on every enable and disable: a slot read, not a search.
template <class T>
T* Scene::FindSystem() const {
    const size_t slot = detail::SystemTypeSlot<T>();
    return slot < systemBySlot_.size() ? static_cast<T*>(systemBySlot_[slot]) : nullptr;
}

// Free-function forms for game code, on the object's own scene.
inline void Destroy(GameObject& object, float delaySeconds = 0.0f) { object.scene().Destroy(object, delaySeconds); }
inline void Destroy(Component& component) { component.scene().Destroy(component); }

}  // namespace engine
