/*
 * Sends haptic pulses of three strengths, each with its own cooldown flag. Pulse fires only while
 * the flag is up, then starts CoolDown, which lowers it for `frequency` seconds. The multi-pulse
 * routine goes straight to the device and neither reads nor sets the flags.
 */
#include "game/presentation/VibratoManager.h"

#include <cmath>
#include <sstream>

#include "platform/core/GameObject.h"
#include "platform/core/Wiring.h"
#include "platform/haptics/Haptics.h"

namespace {

void MediumPulse() {
    engine::haptics::Current().Vibrate(VibratoManager::kPulseMs, VibratoManager::kMediumAmplitude, true);
}

}  // namespace

void VibratoManager::Awake() { Instance = this; }

void VibratoManager::OnDestroy() {
    // A later instance may have taken over, and its registration must survive this one's end.
    if (Instance == this) Instance = nullptr;
}

void VibratoManager::LightVibration() { Pulse(lightVibratoActive, kLightAmplitude); }
void VibratoManager::MediumVibration() { Pulse(mediumVibratoActive, kMediumAmplitude); }
void VibratoManager::HeavyVibration() { Pulse(heavyVibratoActive, kHeavyAmplitude); }

void VibratoManager::MediumMultiVibration() { StartRoutine(MultiPulse()); }

void VibratoManager::Pulse(bool& strengthActive, int amplitude) {
    if (!strengthActive) return;
    RequireValidFrequency();
    engine::haptics::Current().Vibrate(kPulseMs, amplitude, true);
    StartRoutine(CoolDown(strengthActive));
}

// The routine writes through the reference after its wait, so the flag must outlive it; callers
// pass the component's own fields.
engine::Routine VibratoManager::CoolDown(bool& strengthActive) {
    if (!strengthActive) co_return;
    strengthActive = false;
    co_await engine::Seconds(frequency);
    strengthActive = true;
}

void VibratoManager::RequireValidFrequency() const {
    if (frequency >= 0.0f && std::isfinite(frequency)) return;
    // A NaN wait would never end and silence the strength for good.
    std::ostringstream problem;
    problem << "frequency must be a non-negative number of seconds (got " << frequency << ")";
    engine::ReportWiring(*this, problem.str());
}

// The count is tested after each pulse and gap, so it gives three pulses, at 0, 1 and 2 gaps.
engine::Routine VibratoManager::MultiPulse() {
    int count = 0;
    do {
        MediumPulse();
        ++count;
        co_await engine::Seconds(kMultiPulseGap);
    } while (count <= 2);
}
