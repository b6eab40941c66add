#include "game/hole/HoleManager.h"

#include <algorithm>

#include "game/hole/HoleController.h"
#include "game/presentation/BoingScale.h"
#include "game/presentation/GameSounds.h"
#include "game/state/Globals.h"
#include "game/upgrades/HoleUpgradeSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Scene.h"
#include "platform/core/TimedChange.h"
#include "platform/core/Transform.h"
#include "platform/core/Wiring.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

void HoleManager::Awake() {
    engine::RequireSet(*this, holeController.get(), "holeController");
    engine::RequireSet(*this, _holeUpgradeSettings, "_holeUpgradeSettings");
    engine::RequireSet(*this, meshFilter.get(), "meshFilter");
    // The controller says when the hole is due home; it does not know who brings it there.
    holeController->OnHomeTime.Add(*this, [this] { HolePositionReset(); });
    Instance = this;
    firstSize = transform().localScale();
    downSize = glm::vec3(firstSize.x, 0.1f, firstSize.z);
}

void HoleManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void HoleManager::Start() {
    // The ground's own mesh copy, so edits never touch a shared template mesh.
    _mesh = std::make_shared<engine::Mesh>(*meshFilter->mesh);
    meshFilter->mesh = _mesh;
    const glm::vec3 hole = transform().position();
    const auto& vertices = _mesh->vertices();
    for (size_t i = 0; i < vertices.size(); ++i) {
        if (glm::distance(vertices[i].position, hole) <= standartDistance) {
            VerticesIndex.push_back(static_cast<int>(i));
            offset.push_back(vertices[i].position - hole);
        }
    }
    positions_ = _mesh->Positions();
    startPosition = glm::vec3(hole.x, hole.y, -5.0f);
    HolePositionReset();
    Init();
}

void HoleManager::Init() {
    boingScale = gameObject().GetComponent<BoingScale>();
    HoleScaleSet(Globals::holeLevel);
}

void HoleManager::HoleScaleSet(int level) {
    const auto& radius = _holeUpgradeSettings->holeRadius;
    // A stored level past the table (or below it) grows to the nearest entry.
    const int at = radius.Clamp(level);
    const float from = at > 0 ? radius.ValueAt(at - 1) : 0.0f;
    const float to = radius.ValueAt(at);
    if (BoingScale* boing = boingScale.get()) {
        if (engine::Transform* cylinder = holeCylinder.get())
            boing->ScaleEffectTR(*cylinder, from, to, 1.0f, engine::Ease::OutElastic);
        if (engine::Transform* particle = holeParticle.get())
            boing->ScaleEffectTR(*particle, from, 0.5f * to, 1.0f, engine::Ease::OutElastic);
    }
    ScaleEffectValue(from, to, 1.0f, engine::Ease::OutElastic);
}

engine::TweenId HoleManager::ScaleEffectValue(float value, float lastValue, float duration, engine::Ease type) {
    engine::Ref<HoleManager> self = this;
    engine::TweenSettings tween(&gameObject(), value, lastValue, duration);
    tween.SetEase(type).OnUpdate([self](float v) {
        if (HoleManager* m = self.get()) m->holeSize = v;
    });
    return scene().tweens().Play(std::move(tween));
}

void HoleManager::HoleLevelUp() { HoleScaleSet(Globals::holeLevel); }

// Right before each physics step: the step collides with the opening where the hole is now.
void HoleManager::FixedUpdate() { WriteRim(); }

// Every frame, for the drawing (frames without a fixed step too); a rim that has not moved since
// the fixed step costs the collision mesh nothing.
void HoleManager::Update() {
    WriteRim();
    if (engine::Input::GetKeyDown(engine::Key::A)) HoleLevelUp();
}

void HoleManager::WriteRim() {
    if (!_mesh) return;
    const glm::vec3 hole = transform().position();
    auto& vertices = _mesh->vertices();
    // OutElastic overshoots below zero at the start of a growth from nothing: a rim turned
    // inside out would fold the ground over the opening.
    const float size = std::max(holeSize, 0.0f);
    for (size_t k = 0; k < VerticesIndex.size(); ++k) {
        const glm::vec3 p = hole + offset[k] * size;
        vertices[static_cast<size_t>(VerticesIndex[k])].position = p;
        positions_[static_cast<size_t>(VerticesIndex[k])] = p;
    }
    _mesh->MarkVerticesChanged();
    if (engine::MeshCollider* collider = meshCollider.get()) collider->UpdateVertices(positions_);
    // The controller (and the detector on it) is as wide as the opening.
    if (HoleController* controller = holeController.get()) controller->transform().SetLocalScale(glm::vec3(size));
}

void HoleManager::HoleScaleDown() {
    StopRoutine(scaleRoutine_);
    scaleRoutine_ = StartRoutine(_HoleScaleDown());
}

void HoleManager::HoleScaleUp() {
    StopRoutine(scaleRoutine_);
    scaleRoutine_ = StartRoutine(_HoleScaleUp());
}

engine::Routine HoleManager::_HoleScaleDown() {
    co_await engine::TimedChange(engine::ChangePace::Over(0.5f), [this](float f) {
        transform().SetLocalScale(firstSize + (downSize - firstSize) * f);
    });
}

engine::Routine HoleManager::_HoleScaleUp() {
    co_await engine::TimedChange(engine::ChangePace::Over(1.0f), [this](float f) {
        transform().SetLocalScale(downSize + (firstSize - downSize) * f);
    });
}

void HoleManager::Gulp() {
    if (engine::ParticleSystem* p = sparkles.get()) p->Emit(10);
    GameSounds::Play(GameSound::Swallow);
}

void HoleManager::HolePositionReset() {
    transform().SetPosition(startPosition);
    if (HoleController* controller = holeController.get()) {
        controller->objPosition = startPosition;
        controller->FollowPointHome();
    }
}
