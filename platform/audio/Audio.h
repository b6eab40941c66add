#pragma once
// Which audio device the game plays through.
//
// Until one is set, Current() is a RecordingAudio: silent, so tests and headless runs make no
// sound and need no sound card. The executable makes an SdlMixerAudio current when it plays in a
// window. Tests set their own with SetCurrent or, scoped, with ScopedAudioDevice.
#include "platform/audio/AudioDevice.h"

namespace engine::audio {

// The device in use; never null.
AudioDevice& Current();

// Makes `device` the one in use; nullptr goes back to the silent default. The caller keeps
// `device` alive while it is current.
void SetCurrent(AudioDevice* device);

class ScopedAudioDevice {
public:
    explicit ScopedAudioDevice(AudioDevice& device);
    ~ScopedAudioDevice();
    ScopedAudioDevice(const ScopedAudioDevice&) = delete;
    ScopedAudioDevice& operator=(const ScopedAudioDevice&) = delete;

private:
    AudioDevice* previous_;
};

}  // namespace engine::audio
