// The sound and vibration settings: how the save holds them, the pause panel that flips them, and
// the devices they silence, from the first frame of a launch on.
#include <gtest/gtest.h>

#include "SpineFixture.h"
#include "game/presentation/VibratoManager.h"
#include "game/state/GameSettings.h"
#include "platform/audio/Audio.h"
#include "platform/audio/RecordingAudio.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/haptics/Haptics.h"
#include "platform/haptics/RecordingHaptics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {

// Puts recording devices in place of the real audio and haptics for the length of a test. The
// scoped members are declared after the recorders they refer to, so they are built later and
// destroyed first, and the current device never outlives its recorder.
class Settings : public SpineFixture {
protected:
    Settings() : scopedAudio(audio), scopedHaptics(haptics) {}

    void Click(const char* button) {
        // Searches inactive objects too, so a button is found even when its panel is hidden.
        scene().Find(button, true)->GetComponent<engine::ui::Button>()->Click();
        Frame();
    }
    std::string Caption(const char* toggle) {
        return scene().Find(toggle, true)->GetComponentInChildren<engine::ui::Text>(true)->text();
    }

    engine::audio::RecordingAudio audio;
    engine::haptics::RecordingHaptics haptics;
    engine::audio::ScopedAudioDevice scopedAudio;
    engine::haptics::ScopedHapticsDevice scopedHaptics;
};

// The keys store "off", which is why a save without them has sound and vibration on. The test
// covers any other value as well, negative ones included, and not just the 1 that the toggles
// write.
TEST_F(Settings, AnAbsentOrZeroKeyIsOnAndAnythingElseIsOff) {
    struct Case {
        std::optional<int32_t> stored;
        bool on;
    } cases[] = {{std::nullopt, true}, {0, true}, {1, false}, {7, false}, {-1, false}};
    for (const Case& c : cases) {
        // A fresh store for each case keeps the last case's keys out of the "absent" one. The
        // assignment destroys the store that was bound, so the new one has to be bound before any
        // setting is read.
        store = engine::KeyValueStore::InMemory();
        StoredSettings::Bind(store.get());
        if (c.stored) {
            StoredSettings::SetInt(StoredKeys::soundOff, *c.stored);
            StoredSettings::SetInt(StoredKeys::vibrationOff, *c.stored);
        }
        // No scene is launched here, so the stored values reach the devices only through this
        // call.
        GameSettings::Apply();
        EXPECT_EQ(GameSettings::soundOn(), c.on) << c.stored.value_or(-99);
        EXPECT_EQ(GameSettings::vibrationOn(), c.on) << c.stored.value_or(-99);
        EXPECT_EQ(audio.muted(), !c.on);
        EXPECT_EQ(haptics.muted(), !c.on);
    }
}

TEST_F(Settings, ThePausePanelStopsTimeAndItsTogglesStoreAndSilenceAtOnce) {
    Launch();
    Frames(20);
    Click("StartButton");
    // Shows that no request was waiting before the pause, so the one taken below comes from the
    // pause itself.
    EXPECT_FALSE(store->TakeCheckpointRequest());
    Click("PauseButton");
    EXPECT_TRUE(game().paused());
    // A paused phone may go to the background and back its files up: the save folds its log.
    EXPECT_TRUE(store->TakeCheckpointRequest());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // The clock is compared exactly: with a time scale of 0, thirty frames must add nothing to it.
    const double stoppedAt = engine::Time::timeAsDouble();
    Frames(30);
    EXPECT_EQ(engine::Time::timeAsDouble(), stoppedAt);
    EXPECT_EQ(Caption("SoundToggle"), "SOUND ON");
    EXPECT_EQ(Caption("VibrationToggle"), "VIBRATION ON");

    Click("SoundToggle");
    Click("VibrationToggle");
    EXPECT_EQ(StoredSettings::GetInt(StoredKeys::soundOff), 1);
    EXPECT_EQ(StoredSettings::GetInt(StoredKeys::vibrationOff), 1);
    EXPECT_EQ(Caption("SoundToggle"), "SOUND OFF");
    EXPECT_EQ(Caption("VibrationToggle"), "VIBRATION OFF");
    EXPECT_TRUE(audio.muted());
    // The vibration manager's pulses and the banknote's tap both go through the muted device.
    haptics.Clear();
    // The pulses were cleared just before, so an empty list after these three calls means the mute
    // held them all back.
    VibratoManager::Instance->HeavyVibration();
    VibratoManager::Instance->MediumMultiVibration();
    engine::haptics::Current().LightImpact();
    EXPECT_TRUE(haptics.pulses().empty());

    // The pulse can only be recorded if the device is unmuted before it is sent. The list was
    // empty until now, so the single entry is that pulse.
    Click("VibrationToggle");  // back on: one light pulse says so
    EXPECT_EQ(StoredSettings::GetInt(StoredKeys::vibrationOff), 0);
    ASSERT_EQ(haptics.pulses().size(), 1u);
    EXPECT_EQ(haptics.pulses()[0].amplitude, VibratoManager::kLightAmplitude);

    Click("PauseMenuButton");
    EXPECT_FALSE(game().paused());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(Visible(ui().pauseMenu));
    // Only vibration was switched back on, so resuming must not lift the sound's mute.
    EXPECT_TRUE(audio.muted()) << "sound stays off after resume";
}

TEST_F(Settings, ASavedSettingIsAppliedWhenTheGameStarts) {
    // Written before the launch, and a single frame later the device must already be muted. The
    // vibration key stays absent, so the two settings are seen to load independently.
    StoredSettings::SetInt(StoredKeys::soundOff, 1);
    Launch();
    Frame();
    EXPECT_TRUE(audio.muted());
    EXPECT_FALSE(haptics.muted());
    Frames(20);
    Click("StartButton");
    Click("PauseButton");
    // The captions must show the loaded values although no toggle has been clicked in this launch.
    EXPECT_EQ(Caption("SoundToggle"), "SOUND OFF");
    EXPECT_EQ(Caption("VibrationToggle"), "VIBRATION ON");
}

}  // namespace
