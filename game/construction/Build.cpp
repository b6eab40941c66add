/*
 * Loads a building's model, hides its mesh pieces at zero scale and grows them back one after
 * another. Start leads to buildInit, which fills chldTR and chldSize side by side; Raise then
 * walks both lists by index and starts one Piece routine per entry. When the last piece has been
 * started and a pause that depends on the level is over, Raise sets the model's CreateMoney going
 * and reports to the nearest BuildingManager above the building.
 */
#include "game/construction/Build.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/presentation/GameSounds.h"
#include "game/construction/BuildingManager.h"
#include "game/construction/CreateMoney.h"
#include "game/state/Globals.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/TimedChange.h"
#include "platform/core/Transform.h"
#include "platform/core/Wiring.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

void Build::Awake() {
    if (levels.empty()) engine::ReportWiring(*this, "levels is empty (a building needs at least one model)");
    if (engine::GameObject* o = attention.get()) o->SetActive(false);
    if (engine::GameObject* o = envirnmonetParticles.get()) o->SetActive(false);
}

void Build::Start() { buildInit(0); }

void Build::buildInit(int level) {
    // A level past the end takes the last model: with three models, 5 becomes 2. The list must
    // hold at least one entry, otherwise the upper bound would be -1.
    level = std::clamp(level, 0, static_cast<int>(levels.size()) - 1);
    if (engine::ParticleSystem* burst = fireWork.get()) burst->Play();
    thisBuildingLevel = level;

    engine::Transform* at = buildPositionTR.get();
    if (!at) at = &transform();
    engine::GameObject& model =
        scene().Instantiate(levels[static_cast<size_t>(level)], at->position(), at->rotation(), &transform());
    loadedBuild = &model;

    for (engine::MeshRenderer* piece : model.GetComponentsInChildren<engine::MeshRenderer>()) {
        engine::Transform& t = piece->transform();
        // The full scale has to be read before the piece is zeroed below, since Piece grows it
        // back from this record.
        chldSize.push_back(t.localScale());
        chldTR.emplace_back(t);
        t.SetLocalScale(glm::vec3(0.0f));
    }
    StartRoutine(Raise());
}

engine::Routine Build::Raise() {
    for (size_t i = 0; i < chldTR.size(); ++i) {
        StartRoutine(Piece(chldTR[i], chldSize[i]));
        co_await engine::Seconds(0.1f);
    }
    // The random part is multiplied by the level, so level 0 adds no pause and level 2 adds up to
    // 2 s.
    co_await engine::Seconds(engine::Random::Range(0.0f, 1.0f) * static_cast<float>(thisBuildingLevel));
    Globals::maxBuildLevel = std::max(Globals::maxBuildLevel, thisBuildingLevel);
    if (engine::GameObject* model = loadedBuild.get())
        if (CreateMoney* money = model->GetComponent<CreateMoney>()) money->_Start();
    // The building stands beside its site under the area's root, which holds the area's manager.
    for (engine::Transform* t = transform().parent(); t; t = t->parent())
        if (BuildingManager* manager = t->gameObject().GetComponent<BuildingManager>()) {
            manager->BuildRaised();
            break;
        }
}

// Both parameters are copies held by the routine, so it does not depend on the lists' storage
// while it waits.
engine::Routine Build::Piece(engine::Ref<engine::Transform> piece, glm::vec3 size) {
    GameSounds::Play(GameSound::BuildRise);
    const auto standing = [&] { return static_cast<bool>(piece); };
    co_await engine::TimedChange(
        engine::ChangePace::PerSecond(5.0f), [&](float f) { piece->SetLocalScale(size * f); }, standing);

    if (!piece) co_return;
    piece->SetLocalScale(size);
    // The bulge comes from |cos|: at phase 0 and pi it is 1 and the size is unchanged, at pi/2 it
    // is 0 and the size is 4/3.
    co_await engine::TimedCount(
        engine::ChangePace::PerSecond(15.0f), 0.0f, std::numbers::pi_v<float>,
        [&](float phase) { piece->SetLocalScale(size + size * ((1.0f - std::abs(std::cos(phase))) / 3.0f)); },
        standing);
    if (piece) piece->SetLocalScale(size);
}
