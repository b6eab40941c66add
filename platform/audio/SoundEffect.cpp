/*
 * Renders an effect by adding its tones into one buffer of doubles and converting the sum to
 * 16-bit samples at the end. For each sample of a tone, the envelope gives the loudness, the
 * waveform gives the value at the current phase, and the gliding pitch then advances that phase.
 * Clipping waits until all tones are summed, so overlapping tones are limited together.
 */
#include "platform/audio/SoundEffect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::audio {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// One period of the waveform at phase 0..1.
double Wave(Waveform wave, double phase, uint32_t& noise) {
    switch (wave) {
        case Waveform::Sine: return std::sin(kTwoPi * phase);
        // Runs from -1 at phase 0 up to 1 at phase 0.5 and back down.
        case Waveform::Triangle: return 1.0 - 4.0 * std::abs(phase - 0.5);
        case Waveform::Square: return phase < 0.5 ? 1.0 : -1.0;
        case Waveform::Saw: return 2.0 * phase - 1.0;
        case Waveform::Noise:
            noise = noise * 1664525u + 1013904223u;  // a fixed LCG: the same effect every start
            // The top 24 bits divided by 2^23 span 0 to just under 2, so the result lies from -1
            // to just under 1.
            return static_cast<double>(noise >> 8) / static_cast<double>(1u << 23) - 1.0;
    }
    return 0.0;
}

// Linear attack, then an exponential fade that reaches -60 dB at the tone's end.
double Envelope(double t, double attack, double duration) {
    if (t < 0.0 || t >= duration) return 0.0;
    if (attack > 0.0 && t < attack) return t / attack;
    const double fade = duration - attack;
    if (fade <= 0.0) return 1.0;
    return std::exp(-6.9 * (t - attack) / fade);
}

}  // namespace

float EffectLength(const SoundEffect& effect) {
    float end = 0.0f;
    for (const ToneDescription& tone : effect.tones) end = std::max(end, tone.delay + tone.duration);
    return end;
}

std::vector<int16_t> Synthesize(const SoundEffect& effect, int sampleRate) {
    const size_t count = static_cast<size_t>(std::ceil(EffectLength(effect) * sampleRate));
    std::vector<double> mix(count, 0.0);
    for (const ToneDescription& tone : effect.tones) {
        const size_t first = static_cast<size_t>(tone.delay * sampleRate);
        const size_t length = static_cast<size_t>(tone.duration * sampleRate);
        // A glide needs two positive pitches; otherwise the ratio of 1 holds the tone at startHz.
        const double ratio = tone.startHz > 0.0f && tone.endHz > 0.0f ? tone.endHz / tone.startHz : 1.0;
        double phase = 0.0;
        uint32_t noise = 0x9e3779b9u;
        for (size_t i = 0; i < length && first + i < count; ++i) {
            const double t = static_cast<double>(i) / sampleRate;
            const double progress = tone.duration > 0.0f ? t / tone.duration : 0.0;
            // Equal times give equal pitch ratios: 440 to 880 Hz passes about 622 Hz halfway, not
            // 660.
            const double hz = tone.startHz * std::pow(ratio, progress);
            mix[first + i] += tone.volume * Envelope(t, tone.attack, tone.duration) * Wave(tone.wave, phase, noise);
            // Adding up the phase step by step keeps the wave continuous while the pitch changes;
            // dropping the whole part keeps it within the 0..1 that Wave expects.
            phase += hz / sampleRate;
            phase -= std::floor(phase);
        }
    }
    std::vector<int16_t> samples(count);
    for (size_t i = 0; i < count; ++i) {
        const double v = std::tanh(mix[i] * effect.volume);  // soft clip
        // tanh stays within -1..1, so the result fits 16 bits: a mix of 2.0 becomes about 0.964,
        // or 30849.
        samples[i] = static_cast<int16_t>(std::lround(v * 32000.0));
    }
    return samples;
}

}  // namespace engine::audio
