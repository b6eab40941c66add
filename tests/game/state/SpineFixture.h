/*
 * Gives a test the game's main scene together with the state that outlives a scene: the globals,
 * the static upgrade events and the bound store. A test may call UseLevels() and fill the store
 * first, then Launch() builds the scene and the next Frame() runs it. The store lives as long as
 * the fixture, so a second Launch() sees what the first one saved.
 */
#pragma once
// The main scene of the game spine, headless, on an in-memory save.
#include <memory>

#include "game/scenes/GameData.h"
#include "game/scenes/MainScene.h"
#include "game/state/GameManager.h"
#include "game/state/Globals.h"
#include "game/state/LevelManager.h"
#include "game/state/StoredSettings.h"
#include "game/state/UIManager.h"
#include "platform/store/KeyValueStore.h"
#include "support/EngineFixture.h"

class SpineFixture : public testing_support::EngineFixture {
protected:
    SpineFixture() {
        Globals::Reset();
        UIManager::characterUpgradeCheck.Clear();
        UIManager::holeUpgradeCheck.Clear();
        StoredSettings::Bind(store.get());
    }
    ~SpineFixture() override {
        engine.scenes().UnloadActive();
        StoredSettings::Bind(nullptr);
    }

    // `levels` dummy levels; their templates are empty objects named "Level<i>".
    void UseLevels(int levels) {
        data = GameData{};
        for (int i = 0; i < levels; ++i) {
            LevelScriptable level;
            level.levelIndex = static_cast<float>(i + 1);
            std::string name = "Level" + std::to_string(i);
            // The name is captured by value because the template is built later, after this loop's
            // string is gone.
            level.levelPrefab = engine::Prefab(name, [name](engine::Scene& s) -> engine::GameObject& {
                return s.CreateObject(name);
            });
            data.levels.push_back(level);
        }
    }

    // Builds the main scene now; its first frame is the next Frame().
    void Launch() {
        if (data.levels.empty()) UseLevels(2);
        RegisterGameScenes(engine, data);
        engine.scenes().LoadNow("MainScene");
    }

    // Looked up anew on each call, because a reload replaces the object and a kept reference would
    // go stale.
    UIManager& ui() { return *scene().FindObjectOfType<UIManager>(true); }
    GameManager& game() { return *GameManager::Instance; }
    LevelManager& levels() { return *scene().FindObjectOfType<LevelManager>(true); }
    std::string Counter() { return ui().inGameScoreText->text(); }
    bool Visible(const engine::Ref<engine::GameObject>& screen) { return screen->activeInHierarchy(); }

    std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::InMemory();
    GameData data;
};
