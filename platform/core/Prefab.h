#pragma once
// A template: a named function that builds a fresh object hierarchy. Copies never share state.
//
// Instantiate (Scene.h) runs the builder inside a build scope: the builder adds components and
// sets their fields, and only when it returns do Awake and OnEnable run for everything it built
// active. A builder may build its root inactive; Awake then waits for the first activation.
#include <functional>
#include <string>

namespace engine {

class GameObject;
class Scene;

class Prefab {
public:
    using Builder = std::function<GameObject&(Scene&)>;

    Prefab() = default;
    Prefab(std::string name, Builder builder) : name_(std::move(name)), builder_(std::move(builder)) {}

    const std::string& name() const { return name_; }
    explicit operator bool() const { return static_cast<bool>(builder_); }
    // Builds the hierarchy; call through Scene::Instantiate so that Awake runs afterwards.
    GameObject& Build(Scene& scene) const { return builder_(scene); }

private:
    std::string name_;
    Builder builder_;
};

}  // namespace engine
