/*
 * Plays 16-bit mono samples through SDL_mixer voices. The constructor opens the device and sets
 * `open_`, which the other methods check before they touch the mixer. Upload must come before a
 * play, since it builds the chunk that PlayLoaded and PlayLoopLoaded look up by handle. Effects
 * share voices 1 to 15, while the loop has voice 0 to itself.
 */
#include "platform/audio/SdlMixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdio>

namespace engine::audio {
namespace {
constexpr int kVoices = 16;
constexpr int kLoopVoice = 0;    // reserved: effects never take it
constexpr int kEffectGroup = 1;  // every other voice
}

SdlMixerAudio::SdlMixerAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "sinkhole: no sound this time (%s)\n", SDL_GetError());
        return;
    }
    // Mono signed 16-bit at kSampleRate must match what Upload hands over, because raw chunks are
    // played without conversion.
    if (Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, 1, 1024) != 0) {
        std::fprintf(stderr, "sinkhole: no sound this time (%s)\n", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kVoices);
    Mix_ReserveChannels(1);
    // The range is inclusive: voices 1 to 15 join the group, so taking the oldest effect can't cut
    // off the loop.
    Mix_GroupChannels(kLoopVoice + 1, kVoices - 1, kEffectGroup);
    open_ = true;
}

SdlMixerAudio::~SdlMixerAudio() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    // Frees only the chunk headers; the sample memory belongs to each Sound's vector.
    for (Sound& s : sounds_)
        if (s.chunk) Mix_FreeChunk(s.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerAudio::Upload(SoundHandle handle, const std::vector<int16_t>& samples) {
    // Growing moves the Sounds, and a moved vector keeps its buffer, so existing chunks still
    // point at valid samples.
    if (static_cast<size_t>(handle) > sounds_.size()) sounds_.resize(static_cast<size_t>(handle));
    Sound& sound = sounds_[static_cast<size_t>(handle) - 1];
    sound.samples = samples;
    if (!open_ || sound.samples.empty()) return;
    sound.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(sound.samples.data()),
                                    static_cast<Uint32>(sound.samples.size() * sizeof(int16_t)));
}

void SdlMixerAudio::PlayLoaded(SoundHandle handle, float volume) {
    if (!open_ || static_cast<size_t>(handle) > sounds_.size()) return;
    Mix_Chunk* chunk = sounds_[static_cast<size_t>(handle) - 1].chunk;
    if (!chunk) return;
    int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel < 0) {
        // Every voice is busy: the oldest one gives way.
        channel = Mix_GroupOldest(kEffectGroup);
        if (channel < 0) return;
        Mix_HaltChannel(channel);
        channel = Mix_PlayChannel(channel, chunk, 0);
        if (channel < 0) return;
    }
    // Volume belongs to the voice and outlasts a sound, so each play sets it again: 0.5 gives 64
    // of 128.
    Mix_Volume(channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}

void SdlMixerAudio::OnMuted(bool muted) {
    // Halts the loop as well; unmuting restarts nothing here.
    if (open_ && muted) Mix_HaltChannel(-1);
}

void SdlMixerAudio::PlayLoopLoaded(SoundHandle handle, float volume) {
    if (!open_ || static_cast<size_t>(handle) > sounds_.size()) return;
    Mix_Chunk* chunk = sounds_[static_cast<size_t>(handle) - 1].chunk;
    if (!chunk) return;
    Mix_HaltChannel(kLoopVoice);
    // -1 repeats the chunk until the voice is halted.
    if (Mix_PlayChannel(kLoopVoice, chunk, -1) < 0) return;
    Mix_Volume(kLoopVoice, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}

void SdlMixerAudio::StopLoopLoaded() {
    if (open_) Mix_HaltChannel(kLoopVoice);
}

}  // namespace engine::audio
