#pragma once
// The game's sound effects: one per moment a player should hear, designed in data/sounds.json as
// synthesised tones and played through the audio device in use (silent headless and in tests).
//
// Game code plays a moment with GameSounds::Play(GameSound::Pickup). An effect played again
// within its `minInterval` (unscaled seconds) is dropped, so thirty items landing in one frame make
// one landing sound, not thirty stacked ones. The sound setting mutes the device, not this table.
#include <array>
#include <filesystem>
#include <string_view>

#include "platform/audio/SoundEffect.h"

enum class GameSound {
    Swallow,       // an object drops into the hole
    Payout,        // a swallowed object lands and pays
    Pickup,        // an item joins the carried stack
    StackFull,     // the magnet refuses an item: the stack is full
    Deliver,       // a delivered item reaches its site
    SiteComplete,  // a site's last item is in
    BuildRise,     // a building piece springs up
    Banknote,      // a banknote is picked up
    Purchase,      // an upgrade is bought
    TimerTick,     // each of the hole timer's last three seconds
    PadFire,       // the transfer pad sends play up
    TimeUp,        // a hole run's countdown reaches 00:00
    RunTally,      // the card of what the run did shows
    Click,         // a screen button is pressed
    Count
};

// The effect names in data/sounds.json, in GameSound order.
std::string_view GameSoundName(GameSound sound);

struct GameSoundEffect {
    engine::audio::SoundEffect effect;
    float minInterval = 0.03f;  // seconds of real time before the same effect plays again
};

struct GameSoundSet {
    std::array<GameSoundEffect, static_cast<size_t>(GameSound::Count)> effects;
    // The quiet music loop ("music" in the file): played over and over from Load on; no tones:
    // no music. The loop is as long as its last note.
    engine::audio::SoundEffect music;
};

// Reads data/sounds.json: every effect the game plays must be there. Throws engine::DataError
// naming the file and field for a missing effect, an unknown waveform or a value out of range.
GameSoundSet LoadGameSounds(const std::filesystem::path& file);

namespace GameSounds {
// Renders the set into the audio device in use (engine::audio::Current()) and starts the music
// loop; call once at start and again after changing the device. Until then Play does nothing.
void Load(const GameSoundSet& set);
void Play(GameSound sound, float volume = 1.0f);
// Forgets what was loaded and when each effect last played (tests).
void Reset();
}  // namespace GameSounds
