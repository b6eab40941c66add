#pragma once
// An audio device that plays nothing and records every play that reached it (a muted device
// records none), stamped with the engine's frame. Tests read `plays()`; as the headless default
// it keeps only the most recent `capacity` entries so a long run does not grow without bound.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "platform/audio/AudioDevice.h"

namespace engine::audio {

struct SoundPlay {
    std::string name;
    float volume = 1.0f;
    int64_t frame = 0;  // engine frame number, 0 outside a running engine
};

class RecordingAudio : public AudioDevice {
public:
    explicit RecordingAudio(size_t capacity = 4096) : capacity_(capacity ? capacity : 1) {}

    const std::deque<SoundPlay>& plays() const { return plays_; }
    size_t totalCount() const { return total_; }
    // How many recorded plays had this name.
    size_t CountOf(const std::string& name) const;
    void Clear();

    bool hasDevice() const override { return false; }

protected:
    void Upload(SoundHandle, const std::vector<int16_t>&) override {}
    void PlayLoaded(SoundHandle handle, float volume) override;

private:
    size_t capacity_;
    size_t total_ = 0;
    std::deque<SoundPlay> plays_;
};

}  // namespace engine::audio
