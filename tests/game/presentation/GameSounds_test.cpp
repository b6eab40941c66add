// The game's sound table: every moment has an effect in the shipped data, broken data is refused
// naming the field, and a burst of one moment plays once per minimum interval.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "game/presentation/GameSounds.h"
#include "platform/audio/Audio.h"
#include "platform/audio/RecordingAudio.h"
#include "platform/data/DataReader.h"
#include "support/EngineFixture.h"

namespace {

// These tests run the sound table against a recording device, so a play can be counted by effect
// name instead of heard. The fixture loads the shipped table into the static GameSounds, the tests
// trigger moments through GameSounds::Play and then query the recorder. The last test stands apart
// from the fixture and feeds small broken tables straight to the loader. An unset or empty
// SINKHOLE_DATA falls back to "data", relative to the working directory.
std::filesystem::path DataDir() {
    const char* dir = std::getenv("SINKHOLE_DATA");
    return dir && *dir ? dir : "data";
}

class GameSoundsTest : public testing_support::EngineFixture {
protected:
    // The order matters: device is declared before scoped, so the recorder exists and is installed
    // by the time Load runs in the constructor body.
    GameSoundsTest() : scoped(device) { GameSounds::Load(LoadGameSounds(DataDir() / "sounds.json")); }
    ~GameSoundsTest() override { GameSounds::Reset(); }
    engine::audio::RecordingAudio device;
    engine::audio::ScopedAudioDevice scoped;
};

TEST_F(GameSoundsTest, EveryMomentHasAnAudibleEffectInTheShippedData) {
    const GameSoundSet set = LoadGameSounds(DataDir() / "sounds.json");
    // The index serves both the enum and the array, so comparing names also proves that the
    // effects are stored in enum order.
    for (size_t i = 0; i < static_cast<size_t>(GameSound::Count); ++i) {
        const auto& effect = set.effects[i].effect;
        EXPECT_EQ(effect.name, GameSoundName(static_cast<GameSound>(i)));
        EXPECT_GT(engine::audio::EffectLength(effect), 0.02f) << effect.name;
        EXPECT_LT(engine::audio::EffectLength(effect), 1.5f) << effect.name;
    }
}

TEST_F(GameSoundsTest, TheShippedMusicIsAQuietLoopThatStartsWithTheSet) {
    const GameSoundSet set = LoadGameSounds(DataDir() / "sounds.json");
    EXPECT_GE(engine::audio::EffectLength(set.music), 4.0f);
    EXPECT_LE(set.music.volume, 0.3f) << "under the effects";
    EXPECT_NE(device.loop(), 0);
    EXPECT_EQ(device.loop(), device.Find("music"));
}

TEST_F(GameSoundsTest, ABurstPlaysOncePerMinimumIntervalAndOtherMomentsAreNotHeldBack) {
    // No frame passes between these calls, so the clock stands still and 29 of the 30 fall inside
    // the interval.
    for (int i = 0; i < 30; ++i) GameSounds::Play(GameSound::Payout);  // one frame, thirty landings
    GameSounds::Play(GameSound::Pickup);
    EXPECT_EQ(device.CountOf("payout"), 1u);
    EXPECT_EQ(device.CountOf("pickup"), 1u);
    Seconds(0.1);  // payout waits 0.08 s
    GameSounds::Play(GameSound::Payout);
    EXPECT_EQ(device.CountOf("payout"), 2u);
}

TEST_F(GameSoundsTest, NothingPlaysOnADeviceTheSetWasNotLoadedInto) {
    engine::audio::RecordingAudio other;
    // The table stays loaded for the fixture's device; only the current device changes until swap
    // leaves scope.
    engine::audio::ScopedAudioDevice swap(other);
    GameSounds::Play(GameSound::Swallow);
    EXPECT_EQ(other.totalCount(), 0u);
}

TEST(GameSoundsData, BrokenEffectsAreRefusedNamingFileAndField) {
    struct Case {
        const char* text;
        const char* field;
    };
    const Case cases[] = {
        {R"({"effects": {}})", "swallow"},
        {R"({"effects": {"swallow": {"tones": [{"wave": "hum"}]}}})", "effects.swallow.tones[0].wave"},
        {R"({"effects": {"swallow": {"tones": []}}})", "effects.swallow.tones"},
        {R"({"effects": {"swallow": {"tones": [{"wave": "sine", "duration": 60}]}}})", "effects.swallow.tones[0].duration"},
    };
    const auto file = std::filesystem::temp_directory_path() / "sinkhole_sounds_test.json";
    for (const Case& c : cases) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the load, and each opening truncates the previous case.
        std::ofstream(file) << c.text;
        try {
            LoadGameSounds(file);
            ADD_FAILURE() << c.text << ": no error";
        } catch (const engine::DataError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("sinkhole_sounds_test.json"), std::string::npos) << message;
            EXPECT_NE(message.find(c.field), std::string::npos) << message;
        }
    }
    std::filesystem::remove(file);
}

}  // namespace
