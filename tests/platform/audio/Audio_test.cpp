// Synthesised effects, the silent recording device and the SDL_mixer device on a dummy driver.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdlib>

#include "platform/audio/Audio.h"
#include "platform/audio/RecordingAudio.h"
#include "platform/audio/SdlMixerAudio.h"
#include "platform/audio/SoundEffect.h"

using namespace engine::audio;

namespace {

// Checks sound from its description to its playback: lists of tones are turned into 16-bit samples
// and measured, then loaded into a device that notes what it is asked to play and into one that
// plays through SDL_mixer. Loading gives a handle, which Play and PlayLoop take. The SDL_mixer
// tests choose SDL's dummy driver through the environment before they build the device, and clear
// the variable and shut SDL down only after the device has gone out of scope.
SoundEffect Tone(Waveform wave, float startHz, float endHz, float duration, float volume = 0.5f) {
    SoundEffect e;
    e.name = "tone";
    e.tones.push_back({wave, startHz, endHz, 0.0f, duration, 0.005f, volume});
    return e;
}

// Upward zero crossings in [from, to): the pitch of a plain wave.
int Crossings(const std::vector<int16_t>& s, size_t from, size_t to) {
    int n = 0;
    // Starts one past the beginning because each sample is compared with the one before it. A
    // plain wave crosses upwards once a cycle, so 110 crossings in a quarter second mean 440 Hz.
    for (size_t i = from + 1; i < to && i < s.size(); ++i)
        if (s[i - 1] < 0 && s[i] >= 0) ++n;
    return n;
}

TEST(SoundEffectTest, ToneHasItsLengthPitchGlideAndFadesInAndOut) {
    const auto steady = Synthesize(Tone(Waveform::Sine, 440.0f, 440.0f, 0.5f));
    ASSERT_EQ(steady.size(), static_cast<size_t>(std::ceil(0.5 * kSampleRate)));
    EXPECT_NEAR(Crossings(steady, 0, kSampleRate / 4), 110, 2);  // a quarter second of 440 Hz

    const auto glide = Synthesize(Tone(Waveform::Sine, 200.0f, 800.0f, 1.0f));
    const int early = Crossings(glide, 0, kSampleRate / 10);
    const int late = Crossings(glide, kSampleRate * 9 / 10, kSampleRate);
    // The pitch is still moving within each tenth of a second, so the counts differ by somewhat
    // less than 800 / 200 = 4, and the test asks only for more than 3.
    EXPECT_GT(late, 3 * early);  // the pitch rose about four times

    EXPECT_EQ(steady.front(), 0);                        // the attack starts from silence
    EXPECT_LT(std::abs(steady[steady.size() - 2]), 60);  // and the fade ends near it
}

TEST(SoundEffectTest, ChordsAreDelayedSummedSoftClippedAndRepeatable) {
    SoundEffect chord;
    chord.name = "chord";
    chord.tones.push_back({Waveform::Square, 300.0f, 300.0f, 0.0f, 0.2f, 0.0f, 1.0f});
    // The fourth value is the delay: the noise runs from 0.3 s to 0.5 s, which makes the effect
    // 0.5 s long and leaves a gap from 0.2 s to 0.3 s after the square wave.
    chord.tones.push_back({Waveform::Noise, 1.0f, 1.0f, 0.3f, 0.2f, 0.0f, 1.0f});
    EXPECT_FLOAT_EQ(EffectLength(chord), 0.5f);
    const auto samples = Synthesize(chord);
    for (int16_t v : samples) EXPECT_LE(std::abs(v), 32000);
    // The gap between the tones is silent.
    EXPECT_EQ(samples[static_cast<size_t>(0.25 * kSampleRate)], 0);
    // With noise in the chord this holds only if the noise comes out the same on every call.
    EXPECT_EQ(samples, Synthesize(chord));
    EXPECT_TRUE(Synthesize(SoundEffect{}).empty());
}

TEST(RecordingAudioTest, PlaysByNameOrHandleAndDropsWhatCannotPlay) {
    RecordingAudio device(2);
    const SoundHandle coin = device.Load(Tone(Waveform::Sine, 1000, 1000, 0.1f));
    // The second effect differs in wave, pitch and length but has the same name, so it gets the
    // first handle.
    EXPECT_EQ(device.Load(Tone(Waveform::Square, 50, 50, 1.0f)), coin);  // one name, one handle
    EXPECT_EQ(device.Find("tone"), coin);
    EXPECT_EQ(device.Find("missing"), 0);

    device.Play(coin, 3.0f);
    device.Play("missing");
    device.Play(0);
    ASSERT_EQ(device.plays().size(), 1u);
    EXPECT_EQ(device.plays()[0].name, "tone");
    EXPECT_FLOAT_EQ(device.plays()[0].volume, 1.0f);  // clamped

    device.SetMuted(true);
    device.Play(coin);
    EXPECT_EQ(device.totalCount(), 1u);
    device.SetMuted(false);
    device.Play(coin);
    device.Play(coin);
    EXPECT_EQ(device.plays().size(), 2u);  // capacity
    // Three plays got through, as the muted one counts nowhere. The list holds at most two of
    // them, and CountOf looks only at those, while the total goes on counting.
    EXPECT_EQ(device.totalCount(), 3u);
    EXPECT_EQ(device.CountOf("tone"), 2u);
}

TEST(AudioTest, TheDefaultIsSilentAndAScopedDeviceTakesOver) {
    EXPECT_FALSE(Current().hasDevice());
    RecordingAudio mine;
    {
        ScopedAudioDevice scoped(mine);
        EXPECT_EQ(&Current(), &mine);
    }
    EXPECT_NE(&Current(), &mine);
}

TEST(SdlMixerAudioTest, PlaysOnTheDummyDriverAndLetsTheOldestVoiceGiveWay) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        SdlMixerAudio device;
        const SoundHandle h = device.Load(Tone(Waveform::Triangle, 500, 700, 0.3f));
        // Nothing is asserted about these plays; the test is that the calls run through when
        // voices run out and when muted.
        for (int i = 0; i < 40; ++i) device.Play(h, 0.5f);  // more plays than voices
        device.SetMuted(true);
        device.Play(h);
    }
    unsetenv("SDL_AUDIODRIVER");
    SDL_Quit();
}

TEST(SdlMixerAudioTest, TheLoopKeepsItsVoiceThroughABurstOfEffectsAndComesBackAfterAMute) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        SdlMixerAudio device;
        ASSERT_TRUE(device.hasDevice());
        SoundEffect music = Tone(Waveform::Sine, 220, 220, 2.0f);
        // Tone gives every effect the same name, so the music needs its own to be told apart from
        // the blip.
        music.name = "music";
        const SoundHandle loop = device.Load(music);
        const SoundHandle blip = device.Load(Tone(Waveform::Triangle, 500, 700, 0.3f));
        device.PlayLoop(loop, 0.3f);
        EXPECT_EQ(device.loop(), loop);
        // Asks SDL_mixer itself about channel 0, the loop's voice, so the checks do not rest on
        // what the device says of itself.
        EXPECT_EQ(Mix_Playing(0), 1);
        for (int i = 0; i < 40; ++i) device.Play(blip);  // every other voice busy, the oldest give way
        EXPECT_EQ(Mix_Playing(0), 1) << "an effect never takes the loop's voice";
        device.SetMuted(true);
        EXPECT_EQ(Mix_Playing(0), 0);
        EXPECT_EQ(device.loop(), loop) << "muting keeps the loop to play again";
        device.SetMuted(false);
        EXPECT_EQ(Mix_Playing(0), 1);
        device.StopLoop();
        EXPECT_EQ(Mix_Playing(0), 0);
        // Handle 0 stands for no sound, so asking to loop it leaves no loop set.
        device.PlayLoop(0);
        EXPECT_EQ(device.loop(), 0);
    }
    unsetenv("SDL_AUDIODRIVER");
    SDL_Quit();
}

}  // namespace
