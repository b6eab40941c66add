/*
 * Lays banknotes one at a time on a building's pile. A single production routine, started in
 * Start, waits out any trouble, then a pause, then lays a banknote if the pile has room. The
 * pile's count is shared state: it is read for the limit and for the place, then raised by one.
 * The speed-up runs beside production as a second routine and reaches it only through spawnTime.
 */
#include "game/construction/MoneyCreating.h"

#include "game/construction/Banknot.h"
#include "game/construction/Build.h"
#include "game/construction/MoneyCollect.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/core/Wiring.h"

void MoneyCreating::Awake() {
    engine::RequireSet(*this, moneyPrefab, "moneyPrefab");
    engine::RequireSet(*this, moneyCollecting, "moneyCollecting");
    engine::RequireSet(*this, !moneyInstantiatePoint.empty(), "moneyInstantiatePoint", "at least one pile spot");
    firstSpawnTime = spawnTime;
    if (engine::Transform* parent = transform().parent()) build_ = parent->gameObject().GetComponent<Build>();
}

void MoneyCreating::Start() { StartRoutine(Production()); }

bool MoneyCreating::Troubled() const {
    const Build* build = build_.get();
    return build && build->troubleActive;
}

engine::Routine MoneyCreating::Production() {
    for (;;) {
        while (Troubled()) co_await engine::NextFrame();
        co_await engine::Seconds(spawnTime);
        // The limit is tested after the pause, so a full pile keeps its rhythm, and room freed
        // meanwhile is filled when the current pause ends.
        if (moneyCollecting && moneyCollecting->moneyNum < maxLimit) LayBanknote();
    }
}

void MoneyCreating::LayBanknote() {
    const glm::quat lying = engine::Transform::EulerToQuat({-90.0f, 90.0f, 0.0f});
    engine::GameObject& note = scene().Instantiate(moneyPrefab, transform().position(), lying, &transform());
    Banknot* banknote = note.GetComponent<Banknot>();
    if (!banknote) engine::ReportWiring(*this, "the banknote template '" + moneyPrefab.name() + "' has no Banknot");
    banknote->banknotValue = banknotValue;
    banknote->mnyCollect = moneyCollecting;

    // The count before this banknote gives its place: with 3 spots and 7 lying, 7 % 3 picks spot 1
    // and 7 / 3 gives layer 2, two thirds of a unit up.
    const int32_t n = moneyCollecting->moneyNum;
    const int32_t spots = static_cast<int32_t>(moneyInstantiatePoint.size());
    engine::Transform* spot = moneyInstantiatePoint[static_cast<size_t>(n % spots)].get();
    const glm::vec3 base = spot ? spot->position() : transform().position();
    note.transform().SetPosition(base + glm::vec3(0.0f, static_cast<float>(n / spots) / 3.0f, 0.0f));
    ++moneyCollecting->moneyNum;
}

void MoneyCreating::spawnSpeed() { StartRoutine(SpeedUp()); }

engine::Routine MoneyCreating::SpeedUp() {
    spawnTime = spawnTurboTime;
    co_await engine::Seconds(5.0f);
    spawnTime = firstSpawnTime;
}
