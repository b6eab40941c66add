/*
 * A pad that charges while the player stands on it: entering starts a count that fills the slider,
 * leaving early lets it drain, and a full charge sends the player to a target point and switches
 * play up. transActive keeps the count going, and switchActive allows a new charge only after a
 * counted exit. triggerActive makes both trigger handlers ignore the player from firing until
 * SetCollider ends.
 */
#include "game/hole/TransUpPlatform.h"

#include "game/hole/PlatformSwitchManager.h"
#include "game/presentation/GameSounds.h"
#include "game/player/PlayerController.h"
#include "platform/core/GameObject.h"
#include "platform/core/TimedChange.h"
#include "platform/core/Wiring.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Slider.h"

namespace {

bool IsPlayer(engine::Collider& other) { return other.gameObject().GetComponent<PlayerController>() != nullptr; }

}  // namespace

void TransUpPlatform::Awake() { engine::RequireSet(*this, characterTargetPosTR.get(), "characterTargetPosTR"); }

void TransUpPlatform::Start() { SetSlider(0.0f); }

void TransUpPlatform::SetSlider(float value) {
    if (engine::ui::Slider* slider = _slider.get()) slider->SetValue(value);
}

void TransUpPlatform::OnTriggerEnter(engine::Collider& other) {
    if (!IsPlayer(other) || transActive || !switchActive || !triggerActive) return;
    transActive = true;
    switchActive = false;
    StartRoutine(CooldownActive(kChargeSeconds));
    if (engine::ParticleSystem* fx = blinkUpPaticle.get()) fx->Play();
}

void TransUpPlatform::OnTriggerExit(engine::Collider& other) {
    if (!IsPlayer(other) || !triggerActive) return;
    transActive = false;
    transOpened = false;
    switchActive = true;
}

engine::Routine TransUpPlatform::CooldownActive(float time) {
    // Set only when the count reaches `time`, so a player who leaves early gets the drain below
    // without the switch.
    bool charged = false;
    co_await engine::TimedCount(
        engine::ChangePace::PerSecond(1.0f), 0.0f, time,
        [&](float seconds) {
            SetSlider(seconds / time);
            charged = seconds >= time;
        },
        [this] { return transActive; });
    if (charged) {
        transActive = false;
        TransUpPlatformOpen();
    }
    StartRoutine(CooldownPasive());
    if (engine::ParticleSystem* fx = blinkUpPaticle.get()) fx->Stop();
}

engine::Routine TransUpPlatform::CooldownPasive() {
    // Drains from wherever the slider stands: from 0.6, f = 0.5 gives 0.3.
    const float start = _slider ? _slider->value() : 0.0f;
    co_await engine::TimedChange(engine::ChangePace::Over(0.25f), [&](float f) { SetSlider(start * (1.0f - f)); });
}

void TransUpPlatform::TransUpPlatformOpen() {
    if (transOpened) return;
    // Cleared before the player is sent off, so an exit on the way doesn't reset the flags.
    triggerActive = false;
    transOpened = true;
    GameSounds::Play(GameSound::PadFire);
    if (PlayerController* player = PlayerController::Instance) {
        player->PlayerControlDeActive();
        player->PlayerSetDestination(*characterTargetPosTR);
    }
    if (PlatformSwitchManager::Instance) PlatformSwitchManager::Instance->SwitchToUp();
    StartRoutine(SetCollider());
}

engine::Routine TransUpPlatform::SetCollider() {
    engine::Collider* own = gameObject().GetComponent<engine::Collider>();
    if (own) own->SetEnabled(false);
    co_await engine::Seconds(2.0f);
    // Looked up again, since a pointer kept across the 2 s wait could outlive the collider.
    if (engine::Collider* again = gameObject().GetComponent<engine::Collider>()) again->SetEnabled(true);
    triggerActive = true;
}
