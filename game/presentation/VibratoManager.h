#pragma once
// The one place game events make the phone vibrate: three pulse strengths, each with its own
// cool-down so that a burst of events gives one pulse, and a triple medium pulse.
//
// Every pulse is 70 ms and cancels a vibration still running; light, medium and heavy play at
// amplitude 85, 170 and 255 on the current haptics device (engine::haptics::Current()).
// After a pulse of one strength, further calls of that strength do nothing for `frequency`
// seconds of scaled time (frozen while the time scale is 0); the strengths do not block each
// other. The cool-downs are routines of this component: they stop if its object is deactivated.
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

class VibratoManager : public engine::Component {
public:
    // Set in Awake, cleared when this manager is destroyed.
    static inline VibratoManager* Instance = nullptr;

    static constexpr int kPulseMs = 70;
    static constexpr int kLightAmplitude = 85;
    static constexpr int kMediumAmplitude = 170;
    static constexpr int kHeavyAmplitude = 255;
    static constexpr float kMultiPulseGap = 0.33f;  // seconds between the triple pulse's pulses

    // A pulse of that strength may be given now.
    bool lightVibratoActive = true;
    bool mediumVibratoActive = true;
    bool heavyVibratoActive = true;
    // Cool-down after a light, medium or heavy pulse, in seconds of scaled time.
    float frequency = 0.2f;

    // One pulse of that strength unless its cool-down is running; then the cool-down starts.
    // May be called from any callback or routine. A `frequency` that is negative or not a number
    // is a wiring mistake: WiringError, and no pulse.
    void LightVibration();
    void MediumVibration();
    void HeavyVibration();
    // Three medium pulses 0.33 s apart (the first at once), whatever the cool-downs; it neither
    // reads nor changes the flags. The routine ends 0.33 s after the third pulse.
    void MediumMultiVibration();

    // Publishes Instance.
    void Awake() override;
    void OnDestroy() override;

private:
    void Pulse(bool& strengthActive, int amplitude);
    engine::Routine CoolDown(bool& strengthActive);
    // Throws WiringError when `frequency` is negative or not a number (a builder's mistake).
    void RequireValidFrequency() const;
    engine::Routine MultiPulse();
};
