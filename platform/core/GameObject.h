#pragma once
// A game object: a name, a tag, an active flag, a Transform and components. Owned by its Scene.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace engine {

class Scene;

class GameObject : public Object {
    // What showing and hiding read, first: next to the id and the transform's links, so that an
    // activation touches few cache lines of each object (the name and tag come last).
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool live_ = false;  // false while a template build is still filling it in
    bool destroyQueued_ = false;     // it or an ancestor waits for the end-of-frame teardown
    bool destroyRequested_ = false;  // Destroy was called on this object itself
    bool tornDown_ = false;
    Scene& scene_;
    Transform transform_;
    size_t sceneSlot_ = 0;  // index in the scene's object list

public:
    GameObject(Scene& scene, std::string objectName);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    // Active itself and every ancestor active.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Takes effect at once: OnEnable / OnDisable run inside this call (see Component.h).
    void SetActive(bool value);
    bool CompareTag(std::string_view t) const { return tag == t; }
    // Destroy has been called on it (or an ancestor); it is torn down at the end of the frame.
    bool destroyQueued() const { return destroyQueued_; }

    // Adds a component of type T built from `args`. On an object that is active (and not in the
    // middle of a template build) its Awake and OnEnable run before this returns.
    template <class T, class... Args>
    T& AddComponent(Args&&... args);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Depth-first, this object first. Inactive objects are skipped unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Scene;
    friend class Transform;
    friend class Component;

    void OnParentChanged();
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

};

// --- templates -------------------------------------------------------------------------------

namespace detail {
// A concrete class overrides a hook when &T::Hook no longer names Component's own member.
template <class T>
constexpr bool OverridesUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
template <class T>
constexpr bool OverridesLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
template <class T>
constexpr bool OverridesFixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
}  // namespace detail

struct ComponentPasses {
    bool update = false, lateUpdate = false, fixedUpdate = false;
};

void AttachComponent(Scene& scene, GameObject& object, std::unique_ptr<Component> component, ComponentPasses passes);

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& result = *component;
    AttachComponent(scene_, *this, std::move(component),
                    ComponentPasses{detail::OverridesUpdate<T>, detail::OverridesLateUpdate<T>,
                                    detail::OverridesFixedUpdate<T>});
    return result;
}

// Here rather than in Component.h: they read the object, and activation calls them for every
// component it touches.
inline Scene& Component::scene() const { return gameObject_->scene(); }
inline void Component::RefreshRunnable() {
    runnable_ = started_ && enabled_ && enabledCalled_ && gameObject_->activeInHierarchy_ && !gameObject_->tornDown_;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyQueued_) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyQueued_) out.push_back(t);
    return out;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyQueued_) {
            out.push_back(t);
            if (firstOnly) return;
        }
    }
    for (const Transform* child : transform_.children()) {
        child->gameObject().CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
}

}  // namespace engine
