#pragma once
// A headless scene for the carrying tests: the real carrying data, an in-memory save, a ground
// tagged "Ground", and a character rigged the way the game rigs it (AttachCarrying).
#include <cstdlib>
#include <memory>
#include <string>

#include "game/carrying/CarryingData.h"
#include "game/carrying/CarryingSetup.h"
#include "game/carrying/Collectable.h"
#include "game/carrying/ItemModels.h"
#include "game/carrying/StackCollect.h"
#include "game/carrying/CollisionController.h"
#include "game/state/Globals.h"
#include "game/state/StoredSettings.h"
#include "game/upgrades/CharacterUpgradeSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/store/KeyValueStore.h"
#include "support/EngineFixture.h"

class CarryingFixture : public testing_support::EngineFixture {
protected:
    CarryingFixture() {
        Globals::Reset();
        StoredSettings::Bind(store.get());
        const char* dir = std::getenv("SINKHOLE_DATA");
        data = LoadCarryingData(dir && *dir ? dir : "data");  // tests run from the checkout
    }
    ~CarryingFixture() override {
        engine.scenes().UnloadActive();
        StoredSettings::Bind(nullptr);
        Globals::Reset();
    }

    // A static floor whose top face is at `height`; its transform sits at that height too.
    engine::GameObject& MakeGround(float height = 0.0f) {
        engine::GameObject& ground = scene().CreateObject("Ground");
        ground.tag = "Ground";
        ground.transform().SetPosition({0.0f, height, 0.0f});
        auto& box = ground.AddComponent<engine::BoxCollider>();
        box.SetSize({200.0f, 1.0f, 200.0f});
        box.SetCenter({0.0f, -0.5f, 0.0f});
        return ground;
    }

    // An item of `kind` as a landing creates it: placed, given its ground and source key.
    Collectable& SpawnItem(int kind, glm::vec3 position, engine::GameObject* ground, std::string source = "") {
        engine::GameObject& o = scene().Instantiate(ItemPrefab(kind, data), position, glm::quat(1, 0, 0, 0));
        auto* item = o.GetComponent<Collectable>();
        item->ground = ground ? &ground->transform() : nullptr;
        item->malzemeName = std::move(source);
        return *item;
    }

    // The character at the origin, its stack root behind its back at the origin's height, rigged.
    void MakeCharacter(glm::vec3 at = {0.0f, 0.0f, 0.0f}) {
        engine::GameObject& c = scene().CreateObject("Character");
        c.transform().SetPosition(at);
        engine::GameObject& anchor = scene().CreateObject("StackAnchor", &c.transform());
        anchor.transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
        character = &c;
        rig = AttachCarrying(scene(), c, anchor.transform(), data, &tables);
    }

    StackCollect& stack() { return *rig.stack; }
    CollisionController& magnet() { return *rig.magnet; }
    bool fullTextShown() { return rig.fullText->activeSelf(); }

    std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::InMemory();
    CarryingData data;
    CharacterUpgradeSettings tables;
    engine::GameObject* character = nullptr;
    CarryingRig rig;
};
