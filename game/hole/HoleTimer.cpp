/*
 * Runs the hole's countdown: one coroutine shows the remaining seconds on a label and, at zero,
 * hands over to the platform switch. A Start notification begins it only while the stored
 * `gameopened` value is 0. Listeners hear `runStarted` before the first number and `timeUp` at
 * zero, 0.1 s ahead of the switch.
 */
#include "game/hole/HoleTimer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/hole/PlatformSwitchManager.h"
#include "game/presentation/GameSounds.h"
#include "game/presentation/VibratoManager.h"
#include "game/state/StoredSettings.h"
#include "game/upgrades/HoleUpgradeSettings.h"
#include "platform/core/TimedChange.h"
#include "platform/core/Wiring.h"
#include "platform/ui/Text.h"

// Pads one digit, so 9 gives "00:09" and 10 gives "00:10"; seconds are not carried into minutes.
std::string HoleTimer::Format(int seconds) { return (seconds <= 9 ? "00:0" : "00:") + std::to_string(seconds); }

void HoleTimer::Awake() {
    engine::RequireSet(*this, _holeUpgradeSettings, "_holeUpgradeSettings");
    engine::RequireSet(*this, counterText.get(), "counterText");
    Initial();
}

void HoleTimer::Start() {
    if (auto* hub = ObserverSystem::ObserverManager::Instance)
        hub->RegisterObserver(*this, ObserverSystem::SubjectType::GameState);
    firstColor = counterText->color;
}

int HoleTimer::RunSeconds() const { return _holeUpgradeSettings->CurrentHoleTime(); }

void HoleTimer::Initial() {
    if (engine::ui::Text* label = counterText.get()) label->SetText(Format(RunSeconds()));
}

void HoleTimer::OnNotify(ObserverSystem::NotificationType notificationType) {
    if (notificationType == ObserverSystem::NotificationType::Start && StoredSettings::GetInt(StoredKeys::gameopened) == 0)
        CounterStart();
}

void HoleTimer::CounterStart() {
    // One run at a time: a second start (a developer key mid-run) would count twice and end twice.
    if (!counting_) StartRoutine(DigitalCounter());
}

void HoleTimer::CounterEnd() {
    if (PlatformSwitchManager::Instance) PlatformSwitchManager::Instance->SwitchToBottom();
}

engine::Routine HoleTimer::DigitalCounter() {
    ++runsStarted;
    counting_ = true;
    runStarted.Invoke();
    // Read once per run, so a longer hole time gained midway counts from the next run.
    int c = RunSeconds();
    while (true) {
        // A length of 3 shows 3, 2 and 1 for a second each, then lands here; zero or less ends at
        // once.
        if (c <= 0) {
            counterText->SetText("00:00");
            timeUp.Invoke();
            co_await engine::Seconds(0.1f);
            // Cleared before the switch, so a start it sets off is not refused.
            counting_ = false;
            CounterEnd();
            co_return;
        }
        counterText->SetText(Format(c));
        if (c <= 3) {
            // A routine of its own, so the pulse does not hold up the count.
            StartRoutine(CounterTextColorSet());
            if (VibratoManager::Instance) VibratoManager::Instance->LightVibration();
            GameSounds::Play(GameSound::TimerTick);
        }
        c -= 1;
        co_await engine::Seconds(1.0f);
    }
}

engine::Routine HoleTimer::CounterTextColorSet() {
    // Over one second the colour goes to the target and back, on half a sine wave.
    co_await engine::TimedChange(engine::ChangePace::Over(1.0f), [this](float f) {
        // Halfway, f = 0.5 gives 1, the full target colour; the clamp stops rounding at f = 1 from
        // going just below zero.
        const float a = std::clamp(std::sin(std::numbers::pi_v<float> * f), 0.0f, 1.0f);
        counterText->color = firstColor + (targetColor - firstColor) * a;
    });
}
