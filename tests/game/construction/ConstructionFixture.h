#pragma once
// A headless character platform for the construction tests: the game's own platform, player,
// carrying and site look, on an in-memory save, with a game manager to pay into and no start
// scatter, and a main camera the follow camera drives. The sale areas come from the small layout below (or another one a test gives), so the
// numbers in a test are the ones written next to it.
//
//   area 0: "hut" needs 10 wood (pad at local (-5, 0, 0)); "shed" needs 3 wood and 2 plastic (5, 0, 0)
//   area 1: "barn" needs 4 iron (-5, 0, -9)
//   area 2: "mill" needs 1 wood (5, 0, -9)
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "game/carrying/Collectable.h"
#include "game/carrying/ItemModels.h"
#include "game/carrying/StackCollect.h"
#include "game/construction/AvailableForPurchase.h"
#include "game/construction/Build.h"
#include "game/construction/BuildingManager.h"
#include "game/construction/BuyBuild.h"
#include "game/construction/ConstructionData.h"
#include "game/player/PlayerController.h"
#include "game/scenes/CharacterPlatform.h"
#include "game/scenes/CharacterPlatformData.h"
#include "game/state/GameManager.h"
#include "game/state/Globals.h"
#include "game/state/StoredSettings.h"
#include "game/state/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/data/DataReader.h"
#include "platform/render/Camera.h"
#include "platform/render/Text3D.h"
#include "platform/store/KeyValueStore.h"
#include "support/EngineFixture.h"

inline const char* kTestBuildings = R"({ "buildings": {
  "hut": { "footprint": [2, 2], "height": 2, "levels": [ { "pulse": ["Roof"], "parts": [
    { "name": "Walls", "shape": "box", "position": [0, 0.75, 0], "size": [2, 1.5, 2] },
    { "name": "Door", "shape": "box", "position": [0, 0.5, 1.01], "size": [0.5, 1, 0.05] },
    { "name": "Roof", "shape": "cone", "position": [0, 2, 0], "size": [2.4, 1, 2.4] } ] } ] } } })";

inline const char* kTestAreas = R"({ "areas": [
  { "sites": [
    { "key": "hut", "building": "hut", "position": [-5, 0, 0], "needs": { "wood": 10 } },
    { "key": "shed", "building": "hut", "position": [5, 0, 0], "needs": { "wood": 3, "plastic": 2 } } ] },
  { "sites": [ { "key": "barn", "building": "hut", "position": [-5, 0, -9], "needs": { "iron": 4 } } ] },
  { "sites": [ { "key": "mill", "building": "hut", "position": [5, 0, -9], "needs": { "wood": 1 } } ] } ] })";

inline std::string TestDataDir() {
    const char* dir = std::getenv("SINKHOLE_DATA");
    return dir && *dir ? dir : "data";  // tests run from the checkout
}

class ConstructionFixture : public testing_support::EngineFixture {
protected:
    ConstructionFixture() {
        Globals::Reset();
        StoredSettings::Bind(store.get());
        data = LoadCharacterPlatformData(TestDataDir());
        data.layout.scatterCount = 0;
        UseAreas(kTestAreas);
    }
    ~ConstructionFixture() override {
        engine.scenes().UnloadActive();
        StoredSettings::Bind(nullptr);
        Globals::Reset();
    }

    void UseAreas(const std::string& areasJson) {
        data.construction = ReadConstructionData(engine::DataReader::Parse(kTestBuildings, "buildings.json"),
                                                 engine::DataReader::Parse(areasJson, "sale_areas.json"),
                                                 engine::DataReader::LoadFile(TestDataDir() + "/construction.json"));
    }

    // Builds the platform (the character has control at once); its first frame is the next Frame().
    void Launch() {
        engine::Scene::BuildScope build(scene());
        engine::GameObject& camera = scene().CreateObject("Main Camera");
        camera.tag = "MainCamera";
        camera.AddComponent<engine::Camera>();
        ui = &scene().CreateObject("UIManager").AddComponent<UIManager>();
        GameManager& game = scene().CreateObject("GameManager").AddComponent<GameManager>();
        game.ui = ui;
        platform = BuildCharacterPlatform(scene(), data, CharacterPlatformLinks{.mainCamera = &camera});
    }
    // Unloads the scene and builds it again on the same save: a restart.
    void Restart() {
        engine.scenes().UnloadActive();
        engine.scenes().LoadNow("Test");
        Globals::Reset();
        Launch();
    }

    // Restart on an empty save.
    void RestartFresh() {
        engine.scenes().UnloadActive();
        store = engine::KeyValueStore::InMemory();
        StoredSettings::Bind(store.get());
        engine.scenes().LoadNow("Test");
        Globals::Reset();
        Launch();
    }

    BuyBuild& Site(const std::string& key) {
        for (BuyBuild* site : scene().FindObjectsOfType<BuyBuild>(true))
            if (site->buyName == key + "_bought") return *site;
        throw std::logic_error("no site " + key);
    }
    bool HasSite(const std::string& key) {
        for (BuyBuild* site : scene().FindObjectsOfType<BuyBuild>(true))
            if (site->buyName == key + "_bought") return true;
        return false;
    }
    int Buildings() { return static_cast<int>(scene().FindObjectsOfType<Build>(true).size()); }

    StackCollect& stack() { return *platform.carrying.stack; }
    PlayerController& player() { return *platform.player.controller; }

    // Throws `count` items of `kind` onto a far corner of the platform, lets them settle (about 0.75 s)
    // and puts them into the carried stack, as the magnet would; they hop in over the next frames.
    void Carry(int kind, int count) {
        std::vector<Collectable*> items;
        for (int i = 0; i < count; ++i) {
            engine::GameObject& o = scene().Instantiate(ItemPrefab(kind, data.carrying),
                                                        data.layout.origin + glm::vec3(-20.0f, 1.0f, 14.0f),
                                                        glm::quat(1, 0, 0, 0));
            items.push_back(o.GetComponent<Collectable>());
            items.back()->ground = &platform.ground->transform();
        }
        Frames(45);
        for (Collectable* item : items) stack().Collecting(*item);
    }
    int Carried(int kind) {
        int n = 0;
        for (const auto& item : stack().collectionTrs) n += item && item->collectID == kind ? 1 : 0;
        return n;
    }
    // Moves the character (its root) onto `site`'s pad, or to a spot away from every site.
    void StandOn(BuyBuild& site) { MoveTo(site.transform().position()); }
    void StepAway() { MoveTo(data.layout.characterStart); }
    void MoveTo(glm::vec3 at) {
        engine::Transform& root = *platform.player.character->transform().parent();
        root.SetPosition({at.x, root.position().y, at.z});
    }
    std::string Label(engine::Ref<engine::Text3D>& text) { return text->text; }

    std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::InMemory();
    CharacterPlatformData data;
    CharacterPlatform platform;
    UIManager* ui = nullptr;
};
