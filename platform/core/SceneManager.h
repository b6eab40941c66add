#pragma once
// Scenes by name. A load requested during a frame happens at the end of that frame: the old
// scene is destroyed whole (every OnDisable and OnDestroy), then the new one is built by its
// builder inside a build scope, so all its Awakes run before any Start of its first frame.
// Static game state is untouched by a load.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class Engine;
class Scene;

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    explicit SceneManager(Engine& engine);
    ~SceneManager();

    void Register(const std::string& name, Builder builder);
    bool Has(const std::string& name) const { return builders_.count(name) > 0; }

    // Queues a load of `name` for the end of the current frame. Throws std::invalid_argument for
    // a name that was never registered.
    void LoadScene(const std::string& name);
    void ReloadActiveScene();
    // Loads at once (start-up, tests): not from inside a frame.
    void LoadNow(const std::string& name);
    void UnloadActive();

    Scene* activeScene() const { return active_.get(); }
    bool loadPending() const { return pending_.has_value(); }
    int loadCount() const { return loads_; }

    // Frame step 7, after teardown: carries out a queued load.
    void ApplyPendingLoad();

private:
    Engine& engine_;
    std::map<std::string, Builder> builders_;
    std::unique_ptr<Scene> active_;
    std::optional<std::string> pending_;
    int loads_ = 0;
};

}  // namespace engine
