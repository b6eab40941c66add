/*
 * Runs a scene's objects from creation to teardown and drives the callbacks of their components
 * and systems. Creating and activating lead to Awake, OnEnable and a place in the start queue; the
 * frame steps then walk per-pass lists of raw component pointers. Destroy calls queue their
 * targets, and RunEndOfFrame empties the queues. As callbacks may create, hide or remove things,
 * lists that can grow are walked by index, queues are moved out before they are walked, and ids
 * tell whether something is still there. Removal leaves null entries, which CompactLists drops
 * after the end-of-frame work.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace engine {

namespace detail {
// Each call gives a new number, counting from 0, so a caller has to keep the one it got.
size_t NextSystemTypeSlot() {
    static size_t next = 0;
    return next++;
}
}  // namespace detail

namespace {
// The range a (possibly nested) activation appended to the scene's activation list: dropped when
// the activation ends, by exception too, so the list never keeps a finished one's entries.
template <class List>
class ActivationRange {
public:
    explicit ActivationRange(List& list) : list_(list), first_(list.size()) {}
    ~ActivationRange() { list_.resize(first_); }
    ActivationRange(const ActivationRange&) = delete;
    ActivationRange& operator=(const ActivationRange&) = delete;
    size_t first() const { return first_; }

private:
    List& list_;
    size_t first_;
};
}  // namespace

Scene::Scene(Engine& engine, std::string name)
    : engine_(engine), name_(std::move(name)), routines_(engine.time()), tweens_(engine.time()) {}

// Unloading: every object is torn down as if destroyed (OnDisable, then OnDestroy), roots in
// creation order; then the systems go.
Scene::~Scene() {
    unloading_ = true;
    // The size is read again each round because OnDestroy may create objects. Free nulls entries
    // without erasing them, so the index stays right.
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject* o = objects_[i].get();
        if (o && !o->tornDown_ && !o->transform().parent()) TearDown(*o);
    }
    // Catches what the first pass went by, such as a child skipped for having a parent and then
    // detached by a callback.
    for (size_t i = 0; i < objects_.size(); ++i)
        if (objects_[i] && !objects_[i]->tornDown_) TearDown(*objects_[i]);
    objects_.clear();
    systems_.clear();
    systemBySlot_.clear();
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& object = *objects_.back();
    // Free finds the owning entry through this index, so CompactLists has to renew it whenever
    // entries shift.
    object.sceneSlot_ = objects_.size() - 1;
    if (parent) {
        object.transform().SetParent(parent, false);
        object.activeInHierarchy_ = parent->gameObject().activeInHierarchy();
    }
    // Inside a build the object stays not live, so Attach holds back Awake until EndBuild. Outside
    // one, each component attached to an active object wakes at once.
    if (buildDepth_ > 0) building_.push_back(&object);
    else object.live_ = true;
    return object;
}

GameObject& Scene::Instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                               Transform* parent) {
    // The root is parented and placed while the scope is open, so Awake already finds it in its
    // final place.
    BuildScope scope(*this);
    GameObject& root = prefab.Build(*this);
    root.transform().SetParent(parent, false);
    root.transform().SetPosition(position);
    root.transform().SetRotation(rotation);
    return root;
}

GameObject& Scene::Instantiate(const Prefab& prefab, Transform* parent) {
    BuildScope scope(*this);
    GameObject& root = prefab.Build(*this);
    root.transform().SetParent(parent, false);
    return root;
}

void Scene::BeginBuild() { ++buildDepth_; }

void Scene::EndBuild() {
    // Only the outermost build activates: at depth 2 the inner call leaves 1 and returns, and its
    // objects wait in building_ with the rest.
    if (--buildDepth_ > 0) return;
    // Moved out first, since an Awake below may instantiate again and fill building_ with its own
    // objects.
    std::vector<GameObject*> built = std::move(building_);
    building_.clear();
    // RunActivation passes over objects that are not live, so all are marked before the first
    // callback.
    for (GameObject* o : built) o->live_ = true;
    ActivationRange range(activationList_);
    for (GameObject* o : built)
        if (o->activeInHierarchy_) activationList_.push_back({o, o->id()});
    RunActivation(range.first());
}

// --- components --------------------------------------------------------------------------

void Scene::Attach(GameObject& object, std::unique_ptr<Component> owned, ComponentPasses passes) {
    Component& c = *owned;
    c.gameObject_ = &object;
    c.hasUpdate_ = passes.update;
    c.hasLateUpdate_ = passes.lateUpdate;
    c.hasFixedUpdate_ = passes.fixedUpdate;
    object.components_.push_back(std::move(owned));
    // The slot is the component's index in the pass list, which lets Unregister clear the entry
    // without a search.
    if (c.hasUpdate_) {
        c.updateSlot_ = static_cast<int32_t>(updates_.size());
        updates_.push_back(&c);
    }
    if (c.hasLateUpdate_) {
        c.lateUpdateSlot_ = static_cast<int32_t>(lateUpdates_.size());
        lateUpdates_.push_back(&c);
    }
    if (c.hasFixedUpdate_) {
        c.fixedUpdateSlot_ = static_cast<int32_t>(fixedUpdates_.size());
        fixedUpdates_.push_back(&c);
    }
    // Comes last because Awake and OnEnable run in here: by then the component must be owned by
    // its object and registered.
    if (object.live_ && object.activeInHierarchy_) AwakeAndEnable(c);
}

// Inlined into the activation loop: it runs for every component shown.
[[gnu::always_inline]] inline void Scene::AwakeAndEnable(Component& c) {
    if (!c.awoken_) [[unlikely]] {
        // Awake may run anything, so the component's id is compared afterwards; if it was freed or
        // its id reissued, c is left alone.
        Ref<Component> ref(c);
        c.awoken_ = true;
        c.Awake();
        if (!ref) return;
    }
    // Read after Awake, which may have disabled the component or hidden its object. Setting
    // enabledCalled_ before the call keeps a nested activation from sending OnEnable twice.
    if (c.enabled_ && !c.enabledCalled_ && c.gameObject_->activeInHierarchy_) {
        c.enabledCalled_ = true;
        c.OnEnable();
        if (!c.started_) QueueStart(c);
    }
    c.RefreshRunnable();
}

// Sends the callback for a changed enabled state, and only where it would differ from the last one
// sent. On an inactive, not yet live or not yet awoken target nothing is sent; AwakeAndEnable
// reads enabled_ when its turn comes.
void Scene::EnableCallbacks(Component& c, bool enable) {
    GameObject& o = *c.gameObject_;
    if (o.live_ && o.activeInHierarchy_ && c.awoken_ && !o.tornDown_) {
        if (enable && !c.enabledCalled_) {
            c.enabledCalled_ = true;
            c.OnEnable();
            QueueStart(c);
        } else if (!enable && c.enabledCalled_) {
            c.enabledCalled_ = false;
            c.OnDisable();
        }
    }
    c.RefreshRunnable();
}

void Scene::QueueStart(Component& c) {
    // A component switched off and on again before its Start keeps its one entry.
    if (c.started_ || c.inStartQueue_) return;
    c.inStartQueue_ = true;
    c.startQueueSlot_ = static_cast<int32_t>(startQueue_.size());
    startQueue_.emplace_back(c);
}

// Once the id of a queued component is reissued, the Ref in the queue reads as gone. Rewriting
// that entry in place keeps the component's turn. The old id is compared as well as the slot,
// because the queue may have been moved out and refilled, and the same index may now belong to
// another component.
void Scene::MoveStartEntry(Component& c, ObjectId old) {
    const auto slot = static_cast<size_t>(c.startQueueSlot_);
    if (c.startQueueSlot_ >= 0 && slot < startQueue_.size() && startQueue_[slot].id() == old) {
        startQueue_[slot] = Ref<Component>(c);
    } else {
        // Its entry is in the batch the start step is running: that one is passed over now,
        // and the next activation queues it again.
        c.inStartQueue_ = false;
    }
}

void Scene::Unregister(Component& c) {
    // Nulled, not erased: a frame step may be walking this list by index, and erasing would shift
    // the entries after it.
    if (c.updateSlot_ >= 0) updates_[c.updateSlot_] = nullptr;
    if (c.lateUpdateSlot_ >= 0) lateUpdates_[c.lateUpdateSlot_] = nullptr;
    if (c.fixedUpdateSlot_ >= 0) fixedUpdates_[c.fixedUpdateSlot_] = nullptr;
    c.updateSlot_ = c.lateUpdateSlot_ = c.fixedUpdateSlot_ = -1;
    listsDirty_ = true;
}

// --- activation --------------------------------------------------------------------------

void Scene::RefreshActivation(GameObject& object) {
    if (object.tornDown_) return;
    Transform* parent = object.transform().parent();
    bool parentActive = parent ? parent->gameObject().activeInHierarchy_ : true;
    bool active = parentActive && object.activeSelf_;
    // Nothing runs when the effective state stays the same: switching on an object under an
    // inactive parent gives false both before and after.
    if (active == object.activeInHierarchy_) return;
    ActivationRange range(activationList_);
    CollectActivationChange(object, active);
    if (active) RunActivation(range.first());
    else RunDeactivation(range.first());
}

// Flags first for the whole subtree, so that callbacks see the final state of the hierarchy.
// Parent before children, depth first; a leaf is taken in place rather than by a call.
void Scene::CollectActivationChange(GameObject& object, bool active) {
    object.activeInHierarchy_ = active;
    activationList_.push_back({&object, object.id()});
    for (Transform* child : object.transform().children()) {
        GameObject& c = child->gameObject();
        // A child that is switched off itself keeps its whole subtree inactive whatever happens
        // above, so the walk stops there.
        if (!c.activeSelf_ || c.activeInHierarchy_ == active) continue;
        if (child->childCount() != 0) {
            CollectActivationChange(c, active);
            continue;
        }
        c.activeInHierarchy_ = active;
        activationList_.push_back({&c, c.id()});
    }
}

// The objects from `first` to the current end of the list. A callback may show or hide other
// objects (their entries go after ours and are gone when it returns, but the list may move: hence
// indices) and may despawn or destroy one of ours (its id no longer matches: it is skipped).
[[gnu::always_inline]] inline void Scene::RunActivation(size_t first) {
    const size_t end = activationList_.size();
    for (size_t i = first; i < end; ++i) {
        // A copy, as a reference into the list would dangle once a callback makes it grow.
        const ActivationEntry entry = activationList_[i];
        GameObject* o = entry.object;
        // The id is checked first: if the object was freed, o must not be read at all.
        if (!entry.current() || !o->live_ || o->tornDown_) continue;
        // Components added by a callback are reached too, but Attach has already woken them, so
        // AwakeAndEnable finds nothing left to send.
        for (size_t k = 0; k < o->components_.size(); ++k) {
            if (!o->activeInHierarchy_) break;  // a callback deactivated it again
            AwakeAndEnable(*o->components_[k]);
            // Checked before the loop condition reads o again.
            if (!entry.current()) break;
        }
    }
}

[[gnu::always_inline]] inline void Scene::RunDeactivation(size_t first) {
    const size_t end = activationList_.size();
    for (size_t i = first; i < end; ++i) {
        const ActivationEntry entry = activationList_[i];
        GameObject* o = entry.object;
        if (!entry.current()) continue;
        for (size_t k = 0; k < o->components_.size(); ++k) {
            Component& c = *o->components_[k];
            // Routines stop for disabled components as well, and before OnDisable, so none resumes
            // on a hidden object.
            if (c.routines_) routines_.StopAll(c);
            // If an OnDisable shows the object again, the components not yet reached keep their
            // enabled state and get no callback.
            if (c.enabledCalled_ && !o->activeInHierarchy_) {
                c.enabledCalled_ = false;
                c.OnDisable();
            }
            c.RefreshRunnable();
        }
    }
}

// --- systems -----------------------------------------------------------------------------

// After the last system of its phase, so that systems of one phase keep their creation order.
SceneSystem& Scene::AddSystem(std::type_index type, std::unique_ptr<SceneSystem> system) {
    const SystemPhase phase = system->phase();
    // Stops at the first later phase: with two systems of phase A and one of a later phase C, a
    // new A system goes in at index 2.
    auto at = std::find_if(systems_.begin(), systems_.end(),
                           [phase](const auto& entry) { return entry.second->phase() > phase; });
    system->joinedDuringHook_ = inSystemHook_;
    return *systems_.emplace(at, type, std::move(system))->second;
}

// Calls `hook` on every system in phase order. A system created by a hook call waits for the
// next one; when one lands before the running system, the walk finds its place again.
template <class Hook>
void Scene::RunSystemHook(Hook&& hook) {
    inSystemHook_ = true;
    for (size_t i = 0; i < systems_.size(); ++i) {
        SceneSystem* system = systems_[i].second.get();
        if (system->joinedDuringHook_) continue;
        const size_t before = systems_.size();
        hook(*system);
        // A system running at index 1 sits at 2 after one insertion ahead of it; the loop moves i
        // there, so it is not called twice.
        if (systems_.size() != before)
            while (systems_[i].second.get() != system) ++i;
    }
    inSystemHook_ = false;
    for (auto& entry : systems_) entry.second->joinedDuringHook_ = false;
}

// --- destruction -------------------------------------------------------------------------

void Scene::Destroy(GameObject& object, float delaySeconds) {
    if (object.tornDown_ || object.destroyRequested_) return;
    if (delaySeconds > 0.0f) {
        // A delayed request marks nothing, so the object can still be destroyed sooner; the Ref
        // then reads null when the time comes.
        delayedDestroys_.push_back({Ref<GameObject>(object), engine_.time().time + delaySeconds});
        return;
    }
    // destroyRequested_ stands for a request on this very object, while destroyQueued_ also covers
    // its descendants. RefreshDestroyQueued needs the difference to know which marks to keep after
    // a move.
    object.destroyRequested_ = true;
    MarkDestroyQueued(object);
    destroyQueue_.emplace_back(object);
}

void Scene::MarkDestroyQueued(GameObject& object) {
    object.destroyQueued_ = true;
    for (Transform* child : object.transform().children()) MarkDestroyQueued(child->gameObject());
}

// A subtree moved out from under an object that waits for destruction no longer goes with it,
// unless it was destroyed itself; one moved under such an object goes with it.
void Scene::RefreshDestroyQueued(GameObject& object) {
    if (object.tornDown_) return;
    const Transform* parent = object.transform().parent();
    const bool withParent = parent && parent->gameObject().destroyQueued_;
    // Works the marks out again from the top down. When a child leaves a queued parent, inherited
    // is false and its mark clears, but a grandchild with its own request stays marked and passes
    // that on to its children.
    std::function<void(GameObject&, bool)> apply = [&](GameObject& o, bool inherited) {
        o.destroyQueued_ = inherited || o.destroyRequested_;
        for (Transform* child : o.transform().children()) apply(child->gameObject(), o.destroyQueued_);
    };
    if (withParent || object.destroyQueued_) apply(object, withParent);
}

void Scene::Destroy(Component& component) {
    if (component.destroyQueued_) return;
    component.destroyQueued_ = true;
    componentDestroyQueue_.emplace_back(component);
}

void Scene::TearDownComponent(Component& c) {
    GameObject& o = *c.gameObject_;
    if (c.routines_) routines_.StopAll(c);
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.OnDisable();
    }
    if (c.awoken_) c.OnDestroy();
    // The pass lists hold raw pointers, so the component leaves them before the erase below frees
    // it. Nothing may use c after that.
    Unregister(c);
    auto it = std::find_if(o.components_.begin(), o.components_.end(),
                           [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
    if (it != o.components_.end()) o.components_.erase(it);
}

// OnDisable parent first (as a deactivation), then OnDestroy children first, then free.
void Scene::TearDown(GameObject& object) {
    if (object.tornDown_) return;
    // Set here too, since the scene's destructor comes in without a call to Destroy.
    object.destroyRequested_ = true;
    MarkDestroyQueued(object);
    if (object.activeInHierarchy_) {
        ActivationRange range(activationList_);
        CollectActivationChange(object, false);
        RunDeactivation(range.first());
    }
    // Collected after the deactivation, because an OnDisable may have moved objects into or out of
    // this subtree.
    std::vector<GameObject*> order;  // parent first
    std::function<void(GameObject&)> collect = [&](GameObject& o) {
        order.push_back(&o);
        for (Transform* child : o.transform().children()) collect(child->gameObject());
    };
    collect(object);
    for (GameObject* o : order) {
        // The whole subtree is marked before any OnDestroy runs, so during those callbacks
        // searches skip it, and Destroy and RefreshActivation leave it alone.
        o->tornDown_ = true;
        for (auto& c : o->components_) c->RefreshRunnable();
    }
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        for (size_t i = 0; i < (*it)->components_.size(); ++i) {
            Component& c = *(*it)->components_[i];
            if (c.routines_) routines_.StopAll(c);
            if (c.awoken_) c.OnDestroy();
        }
    // Detached before it is freed, so that a surviving parent does not keep a pointer to it.
    object.transform().SetParent(nullptr, false);
    for (auto it = order.rbegin(); it != order.rend(); ++it) Free(**it);
}

void Scene::Free(GameObject& object) {
    // The empty entry stays until CompactLists, which keeps the other objects' slots valid while
    // teardown goes on.
    objects_[object.sceneSlot_].reset();
    listsDirty_ = true;
}

void Scene::RunEndOfFrame() {
    const double now = engine_.time().time;
    if (!delayedDestroys_.empty()) {
        std::vector<Delayed> waiting;
        for (Delayed& d : delayedDestroys_) {
            GameObject* o = d.object.get();
            if (!o) continue;
            // The margin absorbs rounding in the summed clock: for a target of 0.2, a clock of
            // 0.19999999 counts as reached. Destroy fills the queue that the loop below empties,
            // so the object goes in this same frame.
            if (d.time <= now + 1e-6) Destroy(*o);
            else waiting.push_back(d);
        }
        delayedDestroys_ = std::move(waiting);
    }
    // OnDestroy may destroy more: keep going until nothing is queued.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // Taken out of the member first, because callbacks may queue more while this batch is
        // walked; those wait for the next round.
        auto components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (Ref<Component>& ref : components)
            if (Component* c = ref.get()) TearDownComponent(*c);
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        // If a parent and its child were both queued, tearing down the parent frees the child, and
        // the child's Ref reads null here.
        for (Ref<GameObject>& ref : objects)
            if (GameObject* o = ref.get()) TearDown(*o);
    }
    RunSystemHook([](SceneSystem& system) { system.EndOfFrame(); });
    // Compacting shifts indices, so it waits until no pass over these lists is under way.
    if (listsDirty_) CompactLists();
}

void Scene::CompactLists() {
    listsDirty_ = false;
    std::erase(updates_, nullptr);
    std::erase(lateUpdates_, nullptr);
    std::erase(fixedUpdates_, nullptr);
    // Erasing keeps the order but moves entries: in A, null, C the last goes from slot 2 to 1, and
    // a stale slot would make Unregister clear the wrong entry.
    for (size_t i = 0; i < updates_.size(); ++i) updates_[i]->updateSlot_ = static_cast<int32_t>(i);
    for (size_t i = 0; i < lateUpdates_.size(); ++i) lateUpdates_[i]->lateUpdateSlot_ = static_cast<int32_t>(i);
    for (size_t i = 0; i < fixedUpdates_.size(); ++i) fixedUpdates_[i]->fixedUpdateSlot_ = static_cast<int32_t>(i);
    std::erase(objects_, nullptr);
    for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->sceneSlot_ = i;
}

// --- frame steps -------------------------------------------------------------------------

void Scene::RunStarts() {
    // Components that become active during a Start start in this same step.
    while (!startQueue_.empty()) {
        auto batch = std::move(startQueue_);
        startQueue_.clear();
        for (Ref<Component>& ref : batch) {
            Component* c = ref.get();
            if (!c) continue;
            // Cleared before the checks, so a component passed over for being disabled can be
            // queued again by its next OnEnable.
            c->inStartQueue_ = false;
            if (c->started_ || !c->isActiveAndEnabled() || !c->enabledCalled_) continue;
            // Set before the call, so that switching itself off and on inside Start does not queue
            // it again.
            c->started_ = true;
            c->Start();
            // Start may have caused the component to be freed, so it is looked up again by id.
            if (ref) c->RefreshRunnable();
        }
    }
}

void Scene::RunFixedStep(float dt) {
    // Components attached during the pass lie beyond n and wait for the next one. Removal only
    // nulls entries, so n stays within the list.
    const size_t n = fixedUpdates_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = fixedUpdates_[i];
        if (c && c->runnable_) c->FixedUpdate();
    }
    RunSystemHook([dt](SceneSystem& system) { system.FixedStep(dt); });
}

void Scene::RunUpdate() {
    RunSystemHook([](SceneSystem& system) { system.BeforeUpdate(); });
    // Counted after the BeforeUpdate hooks, so components those hooks attach are part of this
    // pass.
    const size_t n = updates_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = updates_[i];
        if (c && c->runnable_) c->Update();
    }
}

void Scene::RunLateUpdate() {
    // Counted afresh, so a component attached during an earlier step is already included.
    const size_t n = lateUpdates_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = lateUpdates_[i];
        if (c && c->runnable_) c->LateUpdate();
    }
}

// Returns the first match in creation order, as compaction never reorders objects. One waiting for
// destruction is still found until its teardown begins.
GameObject* Scene::Find(std::string_view name, bool includeInactive) const {
    for (const auto& o : objects_)
        if (o && !o->tornDown_ && o->name == name && (includeInactive || o->activeInHierarchy_)) return o.get();
    return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (o && !o->tornDown_ && o->tag == tag && o->activeInHierarchy_) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (o && !o->tornDown_ && o->tag == tag && o->activeInHierarchy_) out.push_back(o.get());
    return out;
}

size_t Scene::objectCount() const {
    size_t n = 0;
    // Entries stay null between a teardown and the next compaction, so the length of the list
    // would count too many. Inactive objects count.
    for (const auto& o : objects_) n += (o && !o->tornDown_) ? 1 : 0;
    return n;
}

size_t Scene::componentCount() const {
    size_t n = 0;
    for (const auto& o : objects_)
        if (o && !o->tornDown_) n += o->components_.size();
    return n;
}

}  // namespace engine
