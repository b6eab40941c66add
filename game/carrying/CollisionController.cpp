/*
 * Sizes the magnet and decides what happens when an item enters it. OnTriggerEnter offers a
 * collectable item to the stack while there is room, and otherwise plays a sound and starts
 * FullCapacity, which shows the message for a while. Radius and capacity are both read through
 * Tables, so unset settings throw.
 */
#include "game/carrying/CollisionController.h"

#include <stdexcept>

#include "game/presentation/GameSounds.h"
#include "game/carrying/Collectable.h"
#include "game/carrying/StackCollect.h"
#include "game/state/Globals.h"
#include "game/upgrades/CharacterUpgradeSettings.h"
#include "platform/core/TimedChange.h"
#include "platform/core/Transform.h"
#include "platform/core/Wiring.h"
#include "platform/physics/Collider.h"

void CollisionController::Start() { MagnetLevelUp(); }

void CollisionController::MagnetLevelUp() {
    transform().SetLocalScale(glm::vec3(Tables().CurrentMagnetRadius()));
}

const CharacterUpgradeSettings& CollisionController::Tables() const {
    engine::RequireSet(*this, _characterUpgradeSettings, "_characterUpgradeSettings");
    return *_characterUpgradeSettings;
}

void CollisionController::OnTriggerEnter(engine::Collider& other) {
    if (!Globals::stackActive) return;
    Collectable* item = other.gameObject().GetComponent<Collectable>();
    if (!item || !item->collectActive) return;
    StackCollect* stack = stackCollect.get();
    if (!stack) return;
    const auto carried = static_cast<int64_t>(stack->collectionTrs.size());
    // With a capacity of 10, an item entering at 9 carried is offered to the stack and one
    // entering at 10 is refused.
    if (carried < Tables().CurrentStackCapacity())
        stack->Collecting(*item);  // the stack may still refuse it while a delivery starts
    else {
        GameSounds::Play(GameSound::StackFull);
        StartRoutine(FullCapacity());
    }
}

engine::Routine CollisionController::FullCapacity() {
    if (engine::GameObject* text = fullTextGO.get()) text->SetActive(true);
    // Older displays that are counting see a newer one take the ticket and stop.
    co_await fullTextActive.Take();
    bool shownLongEnough = false;
    co_await engine::TimedCount(
        engine::ChangePace::PerSecond(1.0f), 0.0f, 2.0f, [&](float seconds) { shownLongEnough = seconds >= 2.0f; },
        [this] { return fullTextActive.Held(); });
    // A display that lost its ticket ends with the flag still false and leaves hiding to the newer
    // one: after refusals at 0 s and 1.5 s, the message goes at 3.5 s.
    if (shownLongEnough)
        if (engine::GameObject* text = fullTextGO.get()) text->SetActive(false);
}
