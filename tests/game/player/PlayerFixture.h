#pragma once
// A player built with the game's own builder on an empty test scene, optionally on a walkable
// slab, with scripted pointer drags.
#include <glm/glm.hpp>

#include "game/player/CharacterAnimator.h"
#include "game/player/PlayerBuilder.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerSettingsData.h"
#include "game/state/Globals.h"
#include "game/upgrades/CharacterUpgradeSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavMeshWalkable.h"
#include "platform/navigation/NavigationWorld.h"
#include "support/EngineFixture.h"

class PlayerFixture : public testing_support::EngineFixture {
protected:
    using Controls = PlayerController::Controls;
    using Move = PlayerController::Move;

    PlayerFixture() { Globals::Reset(); }
    ~PlayerFixture() override {
        engine.scenes().UnloadActive();
        Globals::Reset();
    }

    // A walkable slab of `size` (x, z) with its top at y = 0, centred on the origin.
    void Ground(glm::vec2 size) {
        engine::GameObject& g = scene().CreateObject("Ground");
        g.tag = "Ground";
        g.AddComponent<engine::NavMeshWalkable>(glm::vec3(size.x * 0.5f, 0.5f, size.y * 0.5f), glm::vec3(0, -0.5f, 0));
        scene().System<engine::NavigationWorld>().Build();
    }

    // Builds the player and runs one frame (its Start).
    void Build(Controls controls, Move move, glm::vec3 at = glm::vec3(0.0f)) {
        settings.controlType = controls;
        settings.moveSelect = move;
        rig = BuildPlayer(scene(), settings, upgrades, {at, 0.0f});
        Frame();
    }

    PlayerController& player() { return *rig.controller; }
    CharacterAnimator& animator() { return *rig.animator; }
    engine::Transform& root() { return rig.root->transform(); }
    engine::Transform& character() { return rig.character->transform(); }

    // Press at `from`, then move to `to` over `frames` held frames (steps the frames).
    void Drag(glm::vec2 from, glm::vec2 to, int frames) {
        input.Press(from);
        for (int i = 1; i <= frames; ++i) input.Hold(from + (to - from) * (float(i) / float(frames)));
        Frames(frames + 1);
    }
    void HoldFor(glm::vec2 at, int frames) {
        for (int i = 0; i < frames; ++i) input.Hold(at);
        Frames(frames);
    }
    void Release() {
        input.Release();
        Frame();
    }

    static constexpr float kDt = 1.0f / 60.0f;
    static constexpr glm::vec2 kCentre{270.0f, 480.0f};

    PlayerSettings settings;
    CharacterUpgradeSettings upgrades;
    PlayerRig rig;
};
