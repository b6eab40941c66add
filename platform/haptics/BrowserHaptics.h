#pragma once
// Haptics in the browser: the page's vibrate call (navigator.vibrate) where the browser has one,
// silently absent elsewhere (desktop browsers, iOS). Browser vibration knows no strength: a
// pulse above amplitude 0 plays at the phone's one strength. A new vibration replaces the one
// running, so a pulse that must not cut a longer one short asks for the rest of that one instead.
// Built into the web build only.
#include "platform/haptics/HapticsDevice.h"

namespace engine::haptics {

class BrowserHaptics : public HapticsDevice {
public:
    BrowserHaptics();
    bool hasDevice() const override { return available_; }

protected:
    void PlayVibration(int durationMs, int amplitude, bool cancelPrevious) override;
    void PlayLightImpact() override;

private:
    bool available_ = false;
    double runningUntilMs_ = 0.0;  // page time the vibration running now ends
};

}  // namespace engine::haptics
