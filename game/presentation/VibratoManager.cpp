#include "game/presentation/VibratoManager.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/haptics/Haptics.h"

namespace {

void CheckFrequency(float frequency) {
    if (!(frequency >= 0.0f) || !std::isfinite(frequency))
        throw std::invalid_argument("VibratoManager.frequency must be a non-negative number of seconds (got " +
                                    std::to_string(frequency) + ")");
}

void MediumPulse() {
    engine::haptics::Current().Vibrate(VibratoManager::kPulseMs, VibratoManager::kMediumAmplitude, true);
}

}  // namespace

void VibratoManager::Awake() {
    CheckFrequency(frequency);
    Instance = this;
}

void VibratoManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void VibratoManager::LightVibration() { Pulse(lightVibratoActive, kLightAmplitude); }
void VibratoManager::MediumVibration() { Pulse(mediumVibratoActive, kMediumAmplitude); }
void VibratoManager::HeavyVibration() { Pulse(heavyVibratoActive, kHeavyAmplitude); }

void VibratoManager::MediumMultiVibration() { StartRoutine(MultiPulse()); }

void VibratoManager::Pulse(bool& strengthActive, int amplitude) {
    if (!strengthActive) return;
    CheckFrequency(frequency);
    engine::haptics::Current().Vibrate(kPulseMs, amplitude, true);
    StartRoutine(CoolDown(strengthActive));
}

engine::Routine VibratoManager::CoolDown(bool& strengthActive) {
    if (!strengthActive) co_return;
    strengthActive = false;
    co_await engine::Seconds(frequency);
    strengthActive = true;
}

engine::Routine VibratoManager::MultiPulse() {
    int count = 0;
    do {
        MediumPulse();
        ++count;
        co_await engine::Seconds(kMultiPulseGap);
    } while (count <= 2);
}
