/*
 * The store is the single source: a setter writes its key, then Apply reads both keys back and
 * sets both devices, so calling it again with an unchanged store gives the same result.
 */
#include "game/state/GameSettings.h"

#include "game/state/StoredSettings.h"
#include "platform/audio/Audio.h"
#include "platform/haptics/Haptics.h"

namespace GameSettings {

bool soundOn() { return StoredSettings::GetInt(StoredKeys::soundOff) == 0; }
bool vibrationOn() { return StoredSettings::GetInt(StoredKeys::vibrationOff) == 0; }

void SetSoundOn(bool on) {
    StoredSettings::SetInt(StoredKeys::soundOff, on ? 0 : 1);
    Apply();
}

void SetVibrationOn(bool on) {
    StoredSettings::SetInt(StoredKeys::vibrationOff, on ? 0 : 1);
    Apply();
}

void Apply() {
    engine::audio::Current().SetMuted(!soundOn());
    engine::haptics::Current().SetMuted(!vibrationOn());
}

}  // namespace GameSettings
