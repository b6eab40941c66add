#pragma once
// Haptics through SDL: rumble on the first game controller that can rumble, else on the first
// haptic device with rumble support. With no such device (a plain desktop) it does nothing.
//
// Amplitude 0..255 maps to rumble strength 0..1 on both motors. SDL plays one rumble at a time:
// a cancelling pulse replaces the running one; a non-cancelling pulse while one runs plays the
// stronger amplitude until the later of the two ends. A device unplugged mid-game is dropped,
// and a new one is looked for at most every two seconds while none is open.
#include <cstdint>

#include "platform/haptics/HapticsDevice.h"

struct _SDL_GameController;
struct _SDL_Haptic;

namespace engine::haptics {

class SdlHaptics : public HapticsDevice {
public:
    // Starts SDL's game-controller and haptic subsystems and opens a device if one is plugged in.
    SdlHaptics();
    ~SdlHaptics() override;
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;

    // False when SDL refused to start its subsystems: then every call does nothing.
    bool started() const { return started_; }
    bool hasDevice() const override { return controller_ != nullptr || haptic_ != nullptr; }

protected:
    void PlayVibration(int durationMs, int amplitude, bool cancelPrevious) override;
    void PlayLightImpact() override;

private:
    bool EnsureDevice();
    void CloseDevice();
    void Rumble(int durationMs, int amplitude);

    bool started_ = false;
    _SDL_GameController* controller_ = nullptr;
    _SDL_Haptic* haptic_ = nullptr;
    uint64_t nextScanMs_ = 0;
    uint64_t runningUntilMs_ = 0;  // SDL ticks when the current rumble ends
    int runningAmplitude_ = 0;
};

}  // namespace engine::haptics
