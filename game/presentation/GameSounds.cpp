/*
 * Turns a sound description file into effects, loads them into the current audio device and plays
 * them by enum value with a limit on repeats. LoadGameSounds only parses and validates; Load then
 * fills one process-wide table with the device, its handles and the intervals. Play reads that
 * table and stays silent until Load has run for the device in use. The enum value is the index
 * into the names, the parsed set and the table alike, so their order must agree.
 */
#include "game/presentation/GameSounds.h"

#include "platform/core/Time.h"

#include "platform/audio/Audio.h"
#include "platform/data/DataReader.h"

using engine::audio::ToneDescription;
using engine::audio::Waveform;

namespace {

// The array's size comes from GameSound::Count: a surplus name does not compile, but a forgotten
// one leaves an empty name at the end, so extend the enum and this list together.
constexpr std::array<std::string_view, static_cast<size_t>(GameSound::Count)> kNames = {
    "swallow", "payout", "pickup", "stackFull", "deliver", "siteComplete",
    "buildRise", "banknote", "purchase", "timerTick", "padFire", "timeUp", "runTally",
    "click"};

// The handles came from `device` and are meaningful only with it, which is why the pointer is kept
// beside them for Play to compare.
struct Loaded {
    engine::audio::AudioDevice* device = nullptr;
    std::array<engine::audio::SoundHandle, kNames.size()> handles{};
    std::array<float, kNames.size()> minInterval{};
    std::array<double, kNames.size()> lastPlayed{};
};

// The music is rendered once into memory: a minute of samples at most, 128 notes.
constexpr float kMaxMusicLoop = 60.0f;
constexpr size_t kMaxMusicTones = 128;

Loaded& State() {
    static Loaded loaded;
    return loaded;
}

// Unscaled engine time: real time in a window, the fixed frame clock headless (deterministic).
double Now() { return engine::Time::unscaledTime(); }

Waveform ReadWave(const engine::DataReader& field) {
    const std::string name = field.String();
    if (name == "sine") return Waveform::Sine;
    if (name == "triangle") return Waveform::Triangle;
    if (name == "square") return Waveform::Square;
    if (name == "saw") return Waveform::Saw;
    if (name == "noise") return Waveform::Noise;
    // Fail has to leave by throwing, since no waveform is returned after it.
    field.Fail("one of sine, triangle, square, saw, noise");
}

// `maxDelay`: an effect's tones start within 2 s; the music's notes over its whole loop.
ToneDescription ReadTone(const engine::DataReader& t, float maxDelay = 2.0f) {
    t.AllowOnlyFields({"wave", "from", "to", "delay", "duration", "attack", "volume"});
    ToneDescription tone;
    tone.wave = ReadWave(t["wave"]);
    tone.startHz = t.FloatInRange("from", 440.0f, 20.0f, 20000.0f);
    // Defaults to the start frequency, so a tone without "to" holds its pitch.
    tone.endHz = t.FloatInRange("to", tone.startHz, 20.0f, 20000.0f);
    tone.delay = t.FloatInRange("delay", 0.0f, 0.0f, maxDelay);
    tone.duration = t.FloatInRange("duration", 0.1f, 0.005f, 3.0f);
    // The duration caps the attack and so must be read first. The shortest duration, 0.005 s,
    // still admits the default attack.
    tone.attack = t.FloatInRange("attack", 0.005f, 0.0f, tone.duration);
    tone.volume = t.FloatInRange("volume", 0.5f, 0.0f, 1.0f);
    return tone;
}

}  // namespace

// `sound` must be a real effect: Count would index past the end, and nothing checks it here.
std::string_view GameSoundName(GameSound sound) { return kNames[static_cast<size_t>(sound)]; }

GameSoundSet LoadGameSounds(const std::filesystem::path& file) {
    const engine::DataReader root = engine::DataReader::LoadFile(file);
    root.AllowOnlyFields({"effects", "music"});
    const engine::DataReader effects = root["effects"];
    GameSoundSet set;
    for (size_t i = 0; i < kNames.size(); ++i) {
        const engine::DataReader e = effects[kNames[i]];
        e.AllowOnlyFields({"volume", "minInterval", "tones"});
        GameSoundEffect& out = set.effects[i];
        out.effect.name = std::string(kNames[i]);
        out.effect.volume = e.FloatInRange("volume", 1.0f, 0.0f, 1.0f);
        out.minInterval = e.FloatInRange("minInterval", 0.03f, 0.0f, 5.0f);
        const engine::DataReader tones = e["tones"];
        if (tones.Size() == 0 || tones.Size() > 16) tones.Fail("1 to 16 tones");
        tones.ForEach([&](const engine::DataReader& t) { out.effect.tones.push_back(ReadTone(t)); });
    }
    // Music is optional; without it the tone list stays empty, and Load takes that as no loop to
    // start.
    if (auto music = root.Optional("music")) {
        music->AllowOnlyFields({"volume", "tones"});
        set.music.name = "music";
        set.music.volume = music->FloatInRange("volume", 0.2f, 0.0f, 1.0f);
        const engine::DataReader tones = (*music)["tones"];
        if (tones.Size() == 0 || tones.Size() > kMaxMusicTones) tones.Fail("1 to " + std::to_string(kMaxMusicTones) + " tones");
        tones.ForEach([&](const engine::DataReader& t) { set.music.tones.push_back(ReadTone(t, kMaxMusicLoop)); });
    }
    return set;
}

namespace GameSounds {

void Load(const GameSoundSet& set) {
    Loaded& s = State();
    s.device = &engine::audio::Current();
    for (size_t i = 0; i < kNames.size(); ++i) {
        s.handles[i] = s.device->Load(set.effects[i].effect);
        s.minInterval[i] = set.effects[i].minInterval;
        // Far enough in the past that the first Play passes the interval test even when the clock
        // reads 0.
        s.lastPlayed[i] = -1e9;
    }
    // The music loops from here on; the sound setting mutes it with everything else.
    if (!set.music.tones.empty()) s.device->PlayLoop(s.device->Load(set.music));
}

void Play(GameSound sound, float volume) {
    Loaded& s = State();
    const size_t i = static_cast<size_t>(sound);
    // Drops a value outside the table, a call before Load, and a call after the current device
    // changed, when the stored handles belong to another one.
    if (i >= kNames.size() || !s.device || s.device != &engine::audio::Current()) return;
    const double now = Now();
    // A dropped call leaves lastPlayed alone, so a steady stream still sounds. With 0.03 s and a
    // play at 10.00, a call at 10.02 is dropped and one at 10.04 plays.
    if (now - s.lastPlayed[i] < s.minInterval[i]) return;
    s.lastPlayed[i] = now;
    s.device->Play(s.handles[i], volume);
}

// Clears the device pointer too, so Play does nothing until the next Load. The device itself is
// not told to stop anything.
void Reset() { State() = Loaded{}; }

}  // namespace GameSounds
