#pragma once
// Which haptics device the game vibrates through.
//
// Until one is set, the first call to Current() picks the default: in the browser BrowserHaptics;
// elsewhere SdlHaptics when SDL's game-controller and haptic subsystems start, otherwise a RecordingHaptics (a silent no-op
// that keeps the last pulses). Tests and tools set their own with SetCurrent or, scoped, with
// ScopedHapticsDevice.
#include "platform/haptics/HapticsDevice.h"

namespace engine::haptics {

// The device in use; never null.
HapticsDevice& Current();

// Makes `device` the one in use; nullptr goes back to the default. The caller keeps `device`
// alive for as long as it is current.
void SetCurrent(HapticsDevice* device);

// Makes a device current for the lifetime of this object, then restores the previous one.
class ScopedHapticsDevice {
public:
    explicit ScopedHapticsDevice(HapticsDevice& device);
    ~ScopedHapticsDevice();
    ScopedHapticsDevice(const ScopedHapticsDevice&) = delete;
    ScopedHapticsDevice& operator=(const ScopedHapticsDevice&) = delete;

private:
    HapticsDevice* previous_;
};

}  // namespace engine::haptics
