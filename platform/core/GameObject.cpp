/*
 * Ends a game object's life and passes changes of its active flag, parent and components on to its
 * Scene, which works out their effects.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string objectName)
    : scene_(scene), transform_(*this), name(std::move(objectName)) {}

// Components go first (they may still look at the transform), children were freed before.
GameObject::~GameObject() {
    // The last added goes first, so a component's destructor can still find those added before it.
    for (auto it = components_.rbegin(); it != components_.rend(); ++it) it->reset();
    components_.clear();
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    scene_.RefreshActivation(*this);
}

void GameObject::OnParentChanged() {
    scene_.RefreshDestroyQueued(*this);
    scene_.RefreshActivation(*this);
}

// Lets the AddComponent template attach without needing Scene's definition in the header.
void AttachComponent(Scene& scene, GameObject& object, std::unique_ptr<Component> component, ComponentPasses passes) {
    scene.Attach(object, std::move(component), passes);
}

}  // namespace engine
