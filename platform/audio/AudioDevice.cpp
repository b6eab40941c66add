/*
 * Keeps the name table, the mute flag and the current loop, and lets only plays of a known handle
 * through to the subclass hooks. Handles are positions in names_ plus one, so names_ may only
 * grow.
 */
#include "platform/audio/AudioDevice.h"

#include <algorithm>

namespace engine::audio {

SoundHandle AudioDevice::Load(const SoundEffect& effect) {
    // The name alone decides: a second effect with the same name is not synthesized, even if its
    // sound differs.
    if (SoundHandle existing = Find(effect.name)) return existing;
    names_.push_back(effect.name);
    const SoundHandle handle = static_cast<SoundHandle>(names_.size());
    Upload(handle, Synthesize(effect));
    return handle;
}

SoundHandle AudioDevice::Find(const std::string& name) const {
    auto it = std::find(names_.begin(), names_.end(), name);
    return it == names_.end() ? 0 : static_cast<SoundHandle>(it - names_.begin()) + 1;
}

const std::string& AudioDevice::NameOf(SoundHandle handle) const {
    static const std::string none;
    return handle >= 1 && handle <= static_cast<SoundHandle>(names_.size()) ? names_[handle - 1] : none;
}

void AudioDevice::Play(SoundHandle handle, float volume) {
    if (muted_ || handle < 1 || handle > static_cast<SoundHandle>(names_.size())) return;
    PlayLoaded(handle, std::clamp(volume, 0.0f, 1.0f));
}

void AudioDevice::PlayLoop(SoundHandle handle, float volume) {
    if (handle < 1 || handle > static_cast<SoundHandle>(names_.size())) {
        StopLoop();
        return;
    }
    // Remembered even while muted, so SetMuted can start it on unmuting.
    loop_ = handle;
    loopVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (!muted_) PlayLoopLoaded(loop_, loopVolume_);
}

void AudioDevice::StopLoop() {
    loop_ = 0;
    StopLoopLoaded();
}

void AudioDevice::SetMuted(bool muted) {
    // Without this, unmuting a device that isn't muted would start the loop again.
    if (muted_ == muted) return;
    muted_ = muted;
    OnMuted(muted);
    if (!muted && loop_ > 0) PlayLoopLoaded(loop_, loopVolume_);
}

}  // namespace engine::audio
