#pragma once
// A small hole platform for the hole mode's tests: a 40 x 24 ground with the opening at
// (0, 0, -5), the hole with its manager, controller and detector, a lower ground tagged "Ground"
// at height -10, and helpers to put environment objects on it. Tables: radius 1, 1.5, 2, 2.5;
// speed 5, 6, 12; one run of 12 s. An in-memory store; Globals reset around each test.
#include <memory>
#include <string>

#include "game/carrying/CollectableArrangement.h"
#include "game/hole/Dedector.h"
#include "game/hole/Environments.h"
#include "game/hole/HoleController.h"
#include "game/hole/HoleManager.h"
#include "game/hole/HoleModels.h"
#include "game/presentation/BoingScale.h"
#include "game/state/Globals.h"
#include "game/state/StoredSettings.h"
#include "game/upgrades/HoleUpgradeSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/KeyValueStore.h"
#include "support/EngineFixture.h"

namespace hole_testing {

class HoleFixture : public testing_support::EngineFixture {
protected:
    HoleFixture() {
        Globals::Reset();
        StoredSettings::Bind(store.get());
        tables.holeRadius = {{1.0f, 1.5f, 2.0f, 2.5f}, {0, 10, 20, 30}};
        tables.holeSpeed = {{5.0f, 6.0f, 12.0f}, {0, 10, 20}};
        tables.holeTime = {{12}, {0}};
    }
    ~HoleFixture() override {
        engine.scenes().UnloadActive();
        StoredSettings::Bind(nullptr);
        Globals::Reset();
    }

    // The ground with its opening and the hole on it; the hole's first frame runs in the next Frame.
    void BuildHole(bool withLowerGround = true) {
        engine::Scene::BuildScope scope(scene());
        auto mesh = std::make_shared<engine::Mesh>(HoleGroundMesh(40.0f, 24.0f, {0.0f, -5.0f}, 1.0f, 48, glm::vec4(1.0f)));
        ground = &scene().CreateObject("HoleGround");
        groundRenderer = &ground->AddComponent<engine::MeshRenderer>(mesh, engine::Material::Lit(glm::vec4(1.0f)));
        groundCollider = &ground->AddComponent<engine::MeshCollider>();
        groundCollider->SetMesh(mesh->Positions(), mesh->indices());

        if (withLowerGround) {
            lower = &scene().CreateObject("Lower");
            lower->tag = "Ground";
            lower->transform().SetPosition({0.0f, -10.5f, 0.0f});
            lower->AddComponent<engine::BoxCollider>().SetSize({40.0f, 1.0f, 40.0f});
        }

        followPoint = &scene().CreateObject("FollowPoint");
        followPoint->transform().SetPosition({0.0f, 0.0f, 0.0f});
        hole = &scene().CreateObject("Hole");
        hole->transform().SetPosition({0.0f, 0.0f, -5.0f});
        hole->AddComponent<BoingScale>();
        cylinder = &scene().CreateObject("Cylinder", &hole->transform());
        particle = &scene().CreateObject("Particle", &hole->transform());
        engine::GameObject& control = scene().CreateObject("Control", &hole->transform());
        auto& trigger = control.AddComponent<engine::SphereCollider>();
        trigger.SetRadius(1.1f);
        trigger.SetTrigger(true);
        trigger.SetEnabled(false);
        detector = &control.AddComponent<Dedector>();
        controller = &control.AddComponent<HoleController>();
        controller->_holeUpgradeSettings = &tables;
        controller->cameraFollowPoint = &followPoint->transform();
        controller->followLead = 3.0f;
        manager = &hole->AddComponent<HoleManager>();
        manager->holeController = controller;
        manager->holeCylinder = &cylinder->transform();
        manager->holeParticle = &particle->transform();
        manager->_holeUpgradeSettings = &tables;
        manager->meshFilter = groundRenderer;
        manager->meshCollider = groundCollider;
        manager->standartDistance = 1.05f;
    }

    // A 0.6 m box object of `tier` standing at (x, 0, z), kinematic, hidden until shown.
    Environments& AddObject(int tier, float x, float z, int number, glm::vec3 size = glm::vec3(0.6f)) {
        engine::Scene::BuildScope scope(scene());
        engine::GameObject& o = scene().CreateObject("Object" + std::to_string(number));
        o.transform().SetPosition({x, 0.0f, z});
        auto& box = o.AddComponent<engine::BoxCollider>();
        box.SetSize(size);
        box.SetCenter({0.0f, size.y * 0.5f, 0.0f});
        o.AddComponent<engine::Rigidbody>().SetKinematic(true);
        auto& e = o.AddComponent<Environments>();
        e.collectLevel = tier;
        e.EnvironmentNo = number;
        e.earnMoney = 5;
        e.coinCount = 0;
        e._collectableArrangement = &arrangement;
        return e;
    }

    // Starts steering and lets the hole's first frame and the growth tween run.
    void SettleHole() {
        Frame();
        Seconds(1.1);
    }

    std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::InMemory();
    HoleUpgradeSettings tables;
    CollectableArrangement arrangement = CollectableArrangement::FromPatterns({"0120"});
    engine::GameObject* ground = nullptr;
    engine::MeshRenderer* groundRenderer = nullptr;
    engine::MeshCollider* groundCollider = nullptr;
    engine::GameObject* lower = nullptr;
    engine::GameObject* followPoint = nullptr;
    engine::GameObject* hole = nullptr;
    engine::GameObject* cylinder = nullptr;
    engine::GameObject* particle = nullptr;
    Dedector* detector = nullptr;
    HoleController* controller = nullptr;
    HoleManager* manager = nullptr;
};

}  // namespace hole_testing
