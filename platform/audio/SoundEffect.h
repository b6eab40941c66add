#pragma once
// Sound effects described as a few synthesised tones, rendered to 16-bit mono samples at start.
//
// A tone is one waveform whose pitch glides from `startHz` to `endHz` (exponentially, as the ear
// hears pitch) over its `duration`, shaped by a linear attack and an exponential fade to silence.
// An effect is the sum of its tones, each starting `delay` seconds in; a pleasant coin is two
// sines an octave and a fifth apart, a whoosh is noise whose loudness swells and falls.
#include <cstdint>
#include <string>
#include <vector>

namespace engine::audio {

enum class Waveform { Sine, Triangle, Square, Saw, Noise };

struct ToneDescription {
    Waveform wave = Waveform::Sine;
    float startHz = 440.0f;
    float endHz = 440.0f;
    float delay = 0.0f;     // seconds after the effect starts
    float duration = 0.1f;  // seconds, attack included
    float attack = 0.005f;  // seconds of linear rise (clicks without one)
    float volume = 0.5f;    // 0..1 peak of this tone
};

struct SoundEffect {
    std::string name;
    std::vector<ToneDescription> tones;
    float volume = 1.0f;  // 0..1, applied to the whole effect
};

constexpr int kSampleRate = 44100;

// The effect's samples at `sampleRate`, as long as its last tone; silence for no tones. The mix
// is clipped softly, so loud chords do not wrap around. Deterministic: noise uses a fixed seed.
std::vector<int16_t> Synthesize(const SoundEffect& effect, int sampleRate = kSampleRate);

// Length in seconds: the end of the latest tone.
float EffectLength(const SoundEffect& effect);

}  // namespace engine::audio
