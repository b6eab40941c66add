#pragma once
// A phone-style haptics device: one-shot vibrations and a light impact tap.
//
// Game code reaches the device through engine::haptics::Current() (Haptics.h). Implementations:
// SdlHaptics (rumble on a game controller or haptic device, silent when none is plugged in) and
// RecordingHaptics (no vibration; keeps a list of what was asked, for tests and headless runs).
//
// Every call is made on the main thread and returns at once; the vibration runs on its own.
#include <stdexcept>

namespace engine::haptics {

enum class HapticKind { Vibration, LightImpact };

constexpr int kMaxAmplitude = 255;

// What a light impact plays on devices that only know timed rumble: a short, soft tap.
constexpr int kLightImpactMs = 20;
constexpr int kLightImpactAmplitude = 64;

class HapticsDevice {
public:
    virtual ~HapticsDevice() = default;

    // One vibration of `durationMs` milliseconds at `amplitude` (0 = still, 255 = strongest).
    // With `cancelPrevious` a vibration still running stops first; without it the running one
    // is not cut short (devices that play one vibration at a time keep the stronger amplitude
    // until the later end). Throws std::invalid_argument for a negative duration or an
    // amplitude outside 0..255.
    void Vibrate(int durationMs, int amplitude, bool cancelPrevious);

    // A light tap, as a phone's "light impact" feedback. It does not cancel a running vibration.
    void LightImpact();

    // A muted device checks and then drops every request (the vibration setting).
    void SetMuted(bool muted) { muted_ = muted; }
    bool muted() const { return muted_; }

    // True when a physical device is there to feel it.
    virtual bool hasDevice() const = 0;

protected:
    // Called with checked arguments only.
    virtual void PlayVibration(int durationMs, int amplitude, bool cancelPrevious) = 0;
    virtual void PlayLightImpact() = 0;

private:
    bool muted_ = false;
};

}  // namespace engine::haptics
