/*
 * Maps names to builder functions and owns the one active scene, which is replaced at once by
 * LoadNow or later through the single pending name.
 */
#include "platform/core/SceneManager.h"

#include <stdexcept>

#include "platform/core/Scene.h"

namespace engine {

SceneManager::SceneManager(Engine& engine) : engine_(engine) {}
SceneManager::~SceneManager() { UnloadActive(); }

void SceneManager::Register(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }

void SceneManager::LoadScene(const std::string& name) {
    if (!Has(name)) throw std::invalid_argument("no scene is registered under the name '" + name + "'");
    pending_ = name;
}

void SceneManager::ReloadActiveScene() {
    if (active_) LoadScene(active_->name());
}

void SceneManager::UnloadActive() { active_.reset(); }

void SceneManager::LoadNow(const std::string& name) {
    auto it = builders_.find(name);
    if (it == builders_.end()) throw std::invalid_argument("no scene is registered under the name '" + name + "'");
    // Cleared before teardown and building, so a load requested by either of those stays queued.
    pending_.reset();
    UnloadActive();
    active_ = std::make_unique<Scene>(engine_, name);
    ++loads_;
    Scene::BuildScope scope(*active_);
    it->second(*active_);
}

void SceneManager::ApplyPendingLoad() {
    if (!pending_) return;
    // A copy, because LoadNow resets pending_ and goes on using the name it was given.
    std::string name = *pending_;
    LoadNow(name);
}

}  // namespace engine
