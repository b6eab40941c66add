/*
 * Checks a vibration's range before the mute flag, then passes the request to the device's own
 * Play method, so bad arguments throw even while muted.
 */
#include "platform/haptics/HapticsDevice.h"

#include <string>

namespace engine::haptics {

void HapticsDevice::Vibrate(int durationMs, int amplitude, bool cancelPrevious) {
    if (durationMs < 0)
        throw std::invalid_argument("haptics: vibration duration must be 0 ms or more (got " +
                                    std::to_string(durationMs) + " ms)");
    if (amplitude < 0 || amplitude > kMaxAmplitude)
        throw std::invalid_argument("haptics: vibration amplitude must be within 0..255 (got " +
                                    std::to_string(amplitude) + ")");
    // A muted request loses its cancelPrevious as well, so a vibration already running plays on.
    if (!muted_) PlayVibration(durationMs, amplitude, cancelPrevious);
}

void HapticsDevice::LightImpact() {
    if (!muted_) PlayLightImpact();
}

}  // namespace engine::haptics
