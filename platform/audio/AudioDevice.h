#pragma once
// Where sound effects play. Effects are loaded once (synthesised samples) and then played by
// handle, as often as the game likes; playing never blocks and never fails loudly.
//
// Implementations: SdlMixerAudio (the sound card through SDL_mixer; silent when there is none)
// and RecordingAudio (plays nothing and keeps a list of what was asked: tests, headless runs).
// Game code reaches the one in use through engine::audio::Current() (Audio.h).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/SoundEffect.h"

namespace engine::audio {

using SoundHandle = int;  // 0 and below: no sound

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Renders and keeps `effect`; returns its handle (effects of one name share one handle).
    SoundHandle Load(const SoundEffect& effect);
    // The handle of a loaded effect by name, or 0.
    SoundHandle Find(const std::string& name) const;
    const std::string& NameOf(SoundHandle handle) const;

    // Plays a loaded effect at `volume` (0..1, clamped). Unknown handles and a muted device do
    // nothing. When every voice is busy the oldest voice gives way.
    void Play(SoundHandle handle, float volume = 1.0f);
    void Play(const std::string& name, float volume = 1.0f) { Play(Find(name), volume); }

    // Muted devices accept plays and drop them (the sound setting).
    void SetMuted(bool muted);
    bool muted() const { return muted_; }

    // True when a sound card is there to hear it.
    virtual bool hasDevice() const = 0;

protected:
    virtual void Upload(SoundHandle handle, const std::vector<int16_t>& samples) = 0;
    virtual void PlayLoaded(SoundHandle handle, float volume) = 0;
    virtual void OnMuted(bool /*muted*/) {}

private:
    std::vector<std::string> names_;  // index = handle - 1
    bool muted_ = false;
};

}  // namespace engine::audio
