#include "platform/audio/Audio.h"

#include "platform/audio/RecordingAudio.h"

namespace engine::audio {
namespace {
AudioDevice* g_current = nullptr;

AudioDevice& Silent() {
    static RecordingAudio silent(64);  // nobody reads the default: a short history is enough
    return silent;
}
}  // namespace

AudioDevice& Current() { return g_current ? *g_current : Silent(); }

void SetCurrent(AudioDevice* device) { g_current = device; }

ScopedAudioDevice::ScopedAudioDevice(AudioDevice& device) : previous_(g_current) { g_current = &device; }
ScopedAudioDevice::~ScopedAudioDevice() { g_current = previous_; }

}  // namespace engine::audio
