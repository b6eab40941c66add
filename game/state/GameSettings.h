#pragma once
// The player's two settings, sound and vibration, kept in the save under "soundOff" and
// "vibrationOff" (absent or 0: on; 1: off; any other stored value reads as off, so an edited save
// never turns a setting back on by surprise).
//
// Apply pushes them onto the devices in use: sound off mutes the audio device (every game sound),
// vibration off mutes the haptics device (the vibration manager's pulses and the banknote's tap).
// The game manager applies them at creation; the setters store and apply at once. After making
// another device current, call Apply again.
namespace GameSettings {

bool soundOn();
bool vibrationOn();
void SetSoundOn(bool on);
void SetVibrationOn(bool on);
void Apply();

}  // namespace GameSettings
