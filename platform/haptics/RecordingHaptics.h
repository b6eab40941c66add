#pragma once
// A haptics device that vibrates nothing and records every request, stamped with the engine's
// scaled time and frame number. Tests read `pulses()`; as the headless default it keeps only
// the most recent `capacity` entries so a long run does not grow without bound.
#include <cstddef>
#include <cstdint>
#include <deque>

#include "platform/haptics/HapticsDevice.h"

namespace engine::haptics {

struct HapticPulse {
    HapticKind kind = HapticKind::Vibration;
    double time = 0.0;    // scaled engine time of the frame that asked for it
    int64_t frame = 0;    // engine frame number (1 in the first frame)
    int durationMs = 0;   // light impacts record kLightImpactMs
    int amplitude = 0;    // light impacts record kLightImpactAmplitude
    bool cancelPrevious = false;
};

class RecordingHaptics : public HapticsDevice {
public:
    // Throws std::invalid_argument for a capacity of 0.
    explicit RecordingHaptics(size_t capacity = 4096);

    // Oldest first; at most `capacity` entries.
    const std::deque<HapticPulse>& pulses() const { return pulses_; }
    // Every request since construction or the last Clear, including dropped ones.
    size_t totalCount() const { return total_; }
    void Clear();

    bool hasDevice() const override { return false; }

protected:
    void PlayVibration(int durationMs, int amplitude, bool cancelPrevious) override;
    void PlayLightImpact() override;

private:
    void Record(const HapticPulse& pulse);

    size_t capacity_;
    size_t total_ = 0;
    std::deque<HapticPulse> pulses_;
};

}  // namespace engine::haptics
