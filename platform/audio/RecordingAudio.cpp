/*
 * Appends each play that gets past the base class to a bounded history, dropping the oldest
 * entries first.
 */
#include "platform/audio/RecordingAudio.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace engine::audio {

size_t RecordingAudio::CountOf(const std::string& name) const {
    return static_cast<size_t>(std::count_if(plays_.begin(), plays_.end(), [&](const SoundPlay& p) { return p.name == name; }));
}

void RecordingAudio::Clear() {
    plays_.clear();
    total_ = 0;
}

void RecordingAudio::PlayLoaded(SoundHandle handle, float volume) {
    // Counts dropped plays too, so totalCount can exceed the size of plays() and what CountOf
    // finds there.
    ++total_;
    plays_.push_back({NameOf(handle), volume, engine::Time::frameCount()});
    while (plays_.size() > capacity_) plays_.pop_front();
}

}  // namespace engine::audio
