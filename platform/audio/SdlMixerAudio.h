#pragma once
// Sound through SDL_mixer: 44.1 kHz, 16 voices (the first one kept for the loop, the music),
// effects kept as mixer chunks. When the audio
// subsystem or the device cannot open (no sound card, a server that is not running) it stays
// silent and says why once on stderr; nothing else changes.
#include <vector>

#include "platform/audio/AudioDevice.h"

struct Mix_Chunk;

namespace engine::audio {

class SdlMixerAudio : public AudioDevice {
public:
    SdlMixerAudio();
    ~SdlMixerAudio() override;
    SdlMixerAudio(const SdlMixerAudio&) = delete;
    SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

    bool hasDevice() const override { return open_; }

protected:
    void Upload(SoundHandle handle, const std::vector<int16_t>& samples) override;
    void PlayLoaded(SoundHandle handle, float volume) override;
    void OnMuted(bool muted) override;
    void PlayLoopLoaded(SoundHandle handle, float volume) override;
    void StopLoopLoaded() override;

private:
    struct Sound {
        std::vector<int16_t> samples;  // the chunk points into these
        Mix_Chunk* chunk = nullptr;
    };
    std::vector<Sound> sounds_;  // index = handle - 1
    bool open_ = false;
};

}  // namespace engine::audio
