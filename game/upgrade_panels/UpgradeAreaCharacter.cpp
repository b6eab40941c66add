/*
 * Turns a stay in a trigger volume into opening the character panel. OnTriggerEnter raises
 * upgradeOpenActive and starts Fill, which counts while that flag holds; OnTriggerExit lowers it,
 * and Fill finishes by starting Drain in either case. The separate flag opened pairs each stop of
 * the player with one restart.
 */
#include "game/upgrade_panels/UpgradeAreaCharacter.h"

#include "game/player/PlayerController.h"
#include "game/upgrade_panels/CharacterUpgradeManager.h"
#include "platform/core/TimedChange.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Slider.h"

namespace {
bool IsCharacter(const engine::Collider& other) { return other.gameObject().GetComponent<PlayerController>() != nullptr; }
}  // namespace

void UpgradeAreaCharacter::Start() {
    // Needs the manager's Awake to have published Instance; otherwise neither the panel nor the
    // way back for closing is linked.
    if (CharacterUpgradeManager* manager = CharacterUpgradeManager::Instance) {
        characterUpgradePanel = manager->characterUpgradePanel;
        manager->_upgradeAreaCharacter = this;
    }
}

void UpgradeAreaCharacter::OnTriggerEnter(engine::Collider& other) {
    if (!IsCharacter(other)) return;
    upgradeOpenActive = true;
    StartRoutine(Fill(2.0f));
}

void UpgradeAreaCharacter::OnTriggerExit(engine::Collider& other) {
    if (!IsCharacter(other)) return;
    upgradeOpenActive = false;
}

engine::Routine UpgradeAreaCharacter::Fill(float duration) {
    // The count also ends when upgradeOpenActive drops, so this tells a full count from an early
    // exit.
    bool filled = false;
    co_await engine::TimedCount(
        engine::ChangePace::PerSecond(1.0f), 0.0f, duration,
        [&](float seconds) {
            if (engine::ui::Slider* s = _slider.get()) s->SetValue(seconds / duration);
            filled = seconds >= duration;
        },
        [this] { return upgradeOpenActive; });
    if (filled) {
        upgradeOpenActive = false;
        CharacterUpgradeOpen();
    }
    StartRoutine(Drain());
}

engine::Routine UpgradeAreaCharacter::Drain() {
    // Read once, because scaling the slider's current value every frame would shrink it too fast.
    // Leaving after 1 s of 2 starts at 0.5, and halfway through the drain shows 0.25.
    const float from = _slider ? _slider->value() : 0.0f;
    co_await engine::TimedChange(engine::ChangePace::Over(0.25f), [&](float f) {
        if (engine::ui::Slider* s = _slider.get()) s->SetValue(from * (1.0f - f));
    });
}

void UpgradeAreaCharacter::CharacterUpgradeOpen() {
    if (opened) return;
    opened = true;
    if (engine::GameObject* panel = characterUpgradePanel.get()) panel->SetActive(true);
    if (PlayerController::Instance) PlayerController::Instance->PlayerControlDeActive();
}

void UpgradeAreaCharacter::CharacterUpgradeClose() {
    // A close without an open must not hand control to the player.
    if (!opened) return;
    upgradeOpenActive = false;
    opened = false;
    if (PlayerController::Instance) PlayerController::Instance->GameStart();
}
