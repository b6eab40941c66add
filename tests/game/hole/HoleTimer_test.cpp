// The countdown of a hole run: what it shows each second, the pulses and taps of the last three,
// and the end handing play back to the character platform.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HoleFixture.h"
#include "game/hole/EnvironmentList.h"
#include "game/hole/Environments.h"
#include "game/hole/HoleTimer.h"
#include "game/hole/RunTally.h"
#include "game/state/ProgressCounters.h"
#include "game/hole/PlatformSwitchManager.h"
#include "game/presentation/VibratoManager.h"
#include "game/state/ObserverSystem.h"
#include "platform/haptics/Haptics.h"
#include "platform/haptics/RecordingHaptics.h"
#include "platform/render/VirtualCamera.h"
#include "platform/ui/Text.h"

namespace {

using hole_testing::HoleFixture;

// Adds a countdown label, its timer and the two cameras of the platform switch to the small hole
// platform. Tests start the timer, let simulated time pass, then read the label, the recorded taps
// and the camera priorities.
class Countdown : public HoleFixture {
protected:
    Countdown() {
        BuildHole();
        // The timer gets its table and label only after AddComponent, yet the first test reads
        // "00:12" before running a frame. Its first Initial therefore has to come after these
        // assignments, which is why they share one build scope.
        engine::Scene::BuildScope scope(scene());
        scene().CreateObject("VibratoManager").AddComponent<VibratoManager>().frequency = 0.0f;
        engine::GameObject& label = scene().CreateObject("Counter");
        text = &label.AddComponent<engine::ui::Text>();
        text->color = {1, 1, 1, 1};
        timer = &label.AddComponent<HoleTimer>();
        timer->_holeUpgradeSettings = &tables;
        timer->counterText = text;
        timer->targetColor = {1, 0, 0, 1};
        manager->_holeTimer = timer;
        hole_cam = &scene().CreateObject("HoleCam").AddComponent<engine::VirtualCamera>();
        character_cam = &scene().CreateObject("CharacterCam").AddComponent<engine::VirtualCamera>();
        platforms = &scene().CreateObject("Switch").AddComponent<PlatformSwitchManager>();
        platforms->holeCam = hole_cam;
        platforms->characterCam = character_cam;
        // Neither value is one the switch leaves behind (0 for the hole, 1 for the character), so
        // the priority checks cannot pass unless the switch has written both.
        hole_cam->SetPriority(10);
        character_cam->SetPriority(0);
    }
    // What the label showed at each whole second from now, for `seconds`.
    std::vector<std::string> Shown(int seconds) {
        // The text before time passes is the first entry, so Shown(12) returns 13 strings, from
        // "00:12" to "00:00".
        std::vector<std::string> out{text->text()};
        for (int s = 0; s < seconds; ++s) {
            Seconds(1.0);
            out.push_back(text->text());
        }
        return out;
    }

    engine::haptics::RecordingHaptics haptics;
    // Declared after the recorder, so it is destroyed before it and the device in use never
    // dangles.
    engine::haptics::ScopedHapticsDevice useHaptics{haptics};
    engine::ui::Text* text = nullptr;
    HoleTimer* timer = nullptr;
    PlatformSwitchManager* platforms = nullptr;
    engine::VirtualCamera* hole_cam = nullptr;
    engine::VirtualCamera* character_cam = nullptr;
};

TEST_F(Countdown, TwelveSecondsCountDownWithTwoDigitsThenZeroThenTheSwitch) {
    EXPECT_EQ(text->text(), "00:12") << "Initial at creation";
    Frame();
    timer->CounterStart();
    const std::vector<std::string> shown = Shown(12);
    EXPECT_EQ(shown, (std::vector<std::string>{"00:12", "00:11", "00:10", "00:09", "00:08", "00:07", "00:06", "00:05",
                                               "00:04", "00:03", "00:02", "00:01", "00:00"}));
    EXPECT_TRUE(platforms->holeInPlay()) << "the switch waits 0.1 s after 00:00";
    // 12.12 s after the start, just past the switch due at 12.1 s.
    Seconds(0.12);
    EXPECT_FALSE(platforms->holeInPlay());
    EXPECT_EQ(character_cam->priority, 1);
    EXPECT_EQ(hole_cam->priority, 0);
    EXPECT_EQ(text->text(), "00:12") << "the switch shows the full time again";
}

TEST_F(Countdown, TheLastThreeSecondsPulseAndTapAndZeroDoesNot) {
    Frame();
    timer->CounterStart();
    // At 8.5 s the label reads "00:04", the last second without a tap.
    Seconds(8.5);
    EXPECT_EQ(haptics.totalCount(), 0u);
    EXPECT_EQ(text->color, glm::vec4(1, 1, 1, 1));
    Seconds(1.0);  // "00:03" half a second ago: the pulse is at its peak
    EXPECT_EQ(haptics.totalCount(), 1u);
    // White gives a difference of 0 and the red target gives 1, so above 0.9 means the pulse has
    // nearly reached its target.
    EXPECT_GT(text->color.r - text->color.g, 0.9f);
    // Now 11.5 s in: the taps came at 9, 10 and 11 s, with "00:03", "00:02" and "00:01".
    Seconds(2.0);
    EXPECT_EQ(haptics.totalCount(), 3u);
    Seconds(1.2);  // past "00:00" and the switch
    EXPECT_EQ(haptics.totalCount(), 3u);
    EXPECT_EQ(text->color, glm::vec4(1, 1, 1, 1)) << "each pulse ends on the first colour";
}

TEST_F(Countdown, ARunOfNoTimeEndsAtOnceAndLongOnesShowAllTheirDigits) {
    // Replaced after the timer first read its table, so CounterStart has to read the run time
    // again to show "00:00" at once.
    tables.holeTime = {{0, 100}, {0, 1}};
    Frame();
    timer->CounterStart();
    EXPECT_EQ(text->text(), "00:00");
    Seconds(0.12);
    EXPECT_FALSE(platforms->holeInPlay());
    Globals::holeTimeLevel = 1;
    timer->Initial();
    // Two digits is a minimum width, not a limit, and seconds are not carried into minutes.
    EXPECT_EQ(text->text(), "00:100");
    EXPECT_EQ(HoleTimer::Format(7), "00:07");
    EXPECT_EQ(HoleTimer::Format(45), "00:45");
}

TEST_F(Countdown, StartCountsDownOnlyOnTheFirstLaunch) {
    Frame();
    StoredSettings::SetInt(StoredKeys::gameopened, 1);
    timer->OnNotify(ObserverSystem::NotificationType::Start);
    Seconds(1.5);
    EXPECT_EQ(text->text(), "00:12");
    EXPECT_FALSE(timer->counting());
    StoredSettings::SetInt(StoredKeys::gameopened, 0);
    timer->OnNotify(ObserverSystem::NotificationType::Start);
    // Checking halfway through a second keeps the result clear of the frame on which the label
    // changes.
    Seconds(1.5);
    EXPECT_EQ(text->text(), "00:11");
    timer->CounterStart();  // a second start mid-run (a developer key) starts no second countdown
    EXPECT_EQ(text->text(), "00:11");
    // 2.5 s after the first start. A restarted countdown would show "00:11" here, and two running
    // together would have gone below "00:10".
    Seconds(1.0);
    EXPECT_EQ(text->text(), "00:10");
}

// The end of a run: TIME'S UP in the frame 00:00 shows, the card 0.6 s later with what the run
// swallowed and earned, gone after its 2.6 s; the switch down keeps its 0.1 s.
TEST_F(Countdown, TimesUpShowsAtZeroAndTheRunsCardFollowsAsPlayGoesDown) {
    RunTally* tally = nullptr;
    engine::ui::Text* values[3] = {};
    {
        engine::Scene::BuildScope scope(scene());
        auto& list = scene().CreateObject("EnvironmentList").AddComponent<EnvironmentList>();
        engine::GameObject& timeUp = scene().CreateObject("TimeUp");
        engine::GameObject& card = scene().CreateObject("Card");
        // The loop variable is a reference to the pointer, so the new labels land in the array.
        // They are children of the card and so hide and show with it.
        for (auto*& v : values) v = &scene().CreateObject("Value", &card.transform()).AddComponent<engine::ui::Text>();
        timeUp.SetActive(false);
        card.SetActive(false);
        tally = &scene().CreateObject("RunTally").AddComponent<RunTally>();
        tally->timer = timer;
        tally->environments = &list;
        tally->timeUpGO = &timeUp;
        tally->tallyGO = &card;
        tally->swallowedText = values[0];
        tally->earnedText = values[1];
        tally->clearedText = values[2];
    }
    Frame();
    // These totals keep growing across runs, so the tally has to note them at CounterStart and
    // show the difference: 12 - 7 = 5 swallowed and 140 - 100 = 40 earned.
    Environments::swallowedCount = 7;  // what earlier runs swallowed and earned is not this run's
    ProgressCounters::moneyEarned = 100;
    timer->CounterStart();
    Environments::swallowedCount += 5;
    ProgressCounters::moneyEarned += 40;
    // The waits add up from the start: 11.95 s is just before zero, 12.01 just after, 12.13 past
    // the switch at 12.1, 12.63 past the card's entry at 12.6, and 15.23 past its end at 15.2.
    Seconds(11.95);
    EXPECT_FALSE(tally->timeUpGO->activeSelf());
    Seconds(0.06);
    ASSERT_EQ(text->text(), "00:00");
    EXPECT_TRUE(tally->timeUpGO->activeSelf()) << "TIME'S UP shows with 00:00";
    EXPECT_FALSE(tally->tallyGO->activeSelf());
    Seconds(0.12);
    EXPECT_FALSE(platforms->holeInPlay()) << "play went down 0.1 s after 00:00, as before";
    Seconds(0.5);
    EXPECT_FALSE(tally->timeUpGO->activeSelf());
    EXPECT_TRUE(tally->tallyGO->activeSelf());
    EXPECT_EQ(values[0]->text(), "5");
    EXPECT_EQ(values[1]->text(), "$40");
    // The list was given no objects, so the cleared share has nothing to count and must still read
    // as a plain zero.
    EXPECT_EQ(values[2]->text(), "0%");
    Seconds(2.6);
    EXPECT_FALSE(tally->tallyGO->activeSelf());
}

}  // namespace
