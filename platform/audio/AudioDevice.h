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

    // Plays a loaded effect over and over at `volume` (0..1, clamped) until StopLoop or the next
    // PlayLoop: one loop at a time, the music. A muted device keeps the loop and starts it again
    // when it is unmuted. Unknown handles stop the loop.
    void PlayLoop(SoundHandle handle, float volume = 1.0f);
    void StopLoop();
    SoundHandle loop() const { return loop_; }

    // Muted devices accept plays and drop them (the sound setting).
    void SetMuted(bool muted);
    bool muted() const { return muted_; }

    // True when a sound card is there to hear it.
    virtual bool hasDevice() const = 0;

protected:
    virtual void Upload(SoundHandle handle, const std::vector<int16_t>& samples) = 0;
    virtual void PlayLoaded(SoundHandle handle, float volume) = 0;
    virtual void OnMuted(bool /*muted*/) {}
    // Starts `handle` looping in place of the loop that plays (if any); stops the loop.
    virtual void PlayLoopLoaded(SoundHandle /*handle*/, float /*volume*/) {}
    virtual void StopLoopLoaded() {}

private:
    std::vector<std::string> names_;  // index = handle - 1
    bool muted_ = false;
    SoundHandle loop_ = 0;
    float loopVolume_ = 1.0f;
};

}  // namespace engine::audio
