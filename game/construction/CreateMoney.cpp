/*
 * Pays out a building's income in an endless routine and pulses parts of its model with each
 * payment. _Start runs StartDelay, which records the parts' full scales and then hands over to
 * Payout; Scale plays each pulse relative to those recorded scales.
 */
#include "game/construction/CreateMoney.h"

#include "game/popups/Point.h"
#include "game/state/GameManager.h"
#include "game/state/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/core/Wiring.h"

void CreateMoney::Awake() { engine::RequireSet(*this, pointMoney, "pointMoney"); }

// Call it once per building: each call starts another payout loop.
void CreateMoney::_Start() { StartRoutine(StartDelay()); }

engine::Routine CreateMoney::StartDelay() {
    co_await engine::Seconds(2.0f);
    firstScale.clear();
    // A missing part still gets an entry, which keeps firstScale index for index with scaleTR;
    // Payout relies on that.
    for (const auto& part : scaleTR) firstScale.push_back(part ? part->localScale() : glm::vec3(1.0f));
    StartRoutine(Payout());
}

engine::Routine CreateMoney::Payout() {
    co_await engine::Seconds(engine::Random::Range(0.0f, 2.0f));
    for (;;) {
        engine::Transform* at = moneySpawnPosTR.get();
        if (!at) at = &transform();
        engine::GameObject& popup = scene().Instantiate(pointMoney, at->position(), glm::quat(1, 0, 0, 0));
        if (Point* point = popup.GetComponent<Point>()) {
            point->pointValue = banknotValue;
            point->PointInit(banknotValue);
        }
        // A scene without a game manager (the platform alone, in tests) shows the popup only.
        if (GameManager* game = GameManager::Instance)
            if (UIManager* ui = game->ui.get()) ui->MoneyUpdate(banknotValue);
        // Parts pulse one after another, 0.1 s apart, and a missing part still takes its 0.1 s.
        // With three parts and a spawnTime of 0.67 a payout comes about every 0.97 s.
        for (size_t i = 0; i < scaleTR.size(); ++i) {
            if (engine::Transform* part = scaleTR[i].get())
                Scale(firstScale[i], *part, 0.9f, 1.0f, 0.5f, engine::Ease::OutElastic);
            co_await engine::Seconds(0.1f);
        }
        co_await engine::Seconds(spawnTime);
    }
}

engine::TweenId CreateMoney::Scale(glm::vec3 _firstScale, engine::Transform& prt, float value, float lastValue,
                                   float duration, engine::Ease type) {
    // The tween holds a Ref, so a part destroyed in mid-pulse is skipped.
    engine::Ref<engine::Transform> part = prt;
    engine::TweenSettings tween(&prt.gameObject(), value, lastValue, duration);
    tween.SetEase(type).OnUpdate([part, _firstScale](float v) {
        if (engine::Transform* t = part.get()) t->SetLocalScale(_firstScale * v);
    });
    return scene().tweens().Play(std::move(tween));
}
