/*
 * Stores requests in a bounded queue instead of playing them: both Play methods stamp a pulse with
 * engine time and frame, and Record keeps it.
 */
#include "platform/haptics/RecordingHaptics.h"

#include "platform/core/Time.h"

namespace engine::haptics {

RecordingHaptics::RecordingHaptics(size_t capacity) : capacity_(capacity) {
    // With 0, Record would pop from an empty deque.
    if (capacity == 0) throw std::invalid_argument("RecordingHaptics: capacity must be at least 1");
}

void RecordingHaptics::Clear() {
    pulses_.clear();
    total_ = 0;
}

void RecordingHaptics::PlayVibration(int durationMs, int amplitude, bool cancelPrevious) {
    Record({HapticKind::Vibration, Time::timeAsDouble(), Time::frameCount(), durationMs, amplitude, cancelPrevious});
}

void RecordingHaptics::PlayLightImpact() {
    Record({HapticKind::LightImpact, Time::timeAsDouble(), Time::frameCount(), kLightImpactMs, kLightImpactAmplitude,
            false});
}

void RecordingHaptics::Record(const HapticPulse& pulse) {
    // With capacity 2, a third pulse pushes out the first while the total reads 3.
    if (pulses_.size() == capacity_) pulses_.pop_front();
    pulses_.push_back(pulse);
    ++total_;
}

}  // namespace engine::haptics
