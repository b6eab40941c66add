// Moving play between the platforms: the transfer pad's charge, cancel, fire and re-arm; what the
// switches do and in which order; the first-launch tutorials; the fog fades.
#include <gtest/gtest.h>

#include "HoleFixture.h"
#include "game/construction/AvailableForPurchase.h"
#include "game/construction/IndicatorManager.h"
#include "game/hole/HoleTimer.h"
#include "game/hole/PlatformSwitchManager.h"
#include "game/hole/TransUpPlatform.h"
#include "game/player/PlayerBuilder.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerSettingsData.h"
#include "game/upgrades/CharacterUpgradeSettings.h"
#include "platform/navigation/NavMeshWalkable.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/VirtualCamera.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace {

using hole_testing::HoleFixture;

// Sets up both sides of the game, the hole with its timer and a character on a lower slab with the
// transfer pad, and moves play between them. Play changes sides by direct calls to SwitchToBottom
// and SwitchToUp, by standing on the pad until its charge is full, or by developer keys. On the
// way up a panel comes first, and closing it starts steering and the countdown. The checks read
// flags, camera priorities, fog and stored settings, many of them at a time just before or just
// after a delay should end, so changing a delay means changing the waits here.
class PlatformSwitching : public HoleFixture {
protected:
    static constexpr glm::vec3 kPad{6.0f, -10.0f, 0.0f};
    static constexpr glm::vec3 kAway{-6.0f, -10.0f, 0.0f};

    PlatformSwitching() {
        BuildHole(false);
        engine::Scene::BuildScope scope(scene());
        // The character platform: a walkable slab whose top is at -10.
        engine::GameObject& lowerGround = scene().CreateObject("Lower");
        lowerGround.tag = "Ground";
        lowerGround.transform().SetPosition({0.0f, -10.0f, 0.0f});
        lowerGround.AddComponent<engine::NavMeshWalkable>(glm::vec3(12, 0.5f, 12), glm::vec3(0, -0.5f, 0));
        // The character starts at kAway, 12 units from the pad, so it enters the trigger when a
        // test puts it there and not during setup.
        rig = BuildPlayer(scene(), settings, upgrades, {kAway, 0.0f});

        engine::GameObject& label = scene().CreateObject("Counter");
        auto& text = label.AddComponent<engine::ui::Text>();
        timer = &label.AddComponent<HoleTimer>();
        timer->_holeUpgradeSettings = &tables;
        timer->counterText = &text;
        manager->_holeTimer = timer;

        engine::GameObject& padObject = scene().CreateObject("Pad");
        padObject.transform().SetPosition(kPad);
        auto& trigger = padObject.AddComponent<engine::BoxCollider>();
        trigger.SetSize({2.0f, 2.0f, 2.0f});
        // Raising the centre by half the height stands the box on the slab: it spans y -10 to -8
        // and one unit to each side of the pad, so a character placed at kPad is inside and one at
        // kAway is well outside.
        trigger.SetCenter({0.0f, 1.0f, 0.0f});
        trigger.SetTrigger(true);
        padCollider = &trigger;
        sparkles = &scene().CreateObject("Sparkles", &padObject.transform()).AddComponent<engine::ParticleSystem>();
        sparkles->looping = true;
        target = &scene().CreateObject("PadTarget", &padObject.transform());
        engine::GameObject& sliderObject = scene().CreateObject("Charge");
        slider = &sliderObject.AddComponent<engine::ui::Slider>();
        pad = &padObject.AddComponent<TransUpPlatform>();
        pad->blinkUpPaticle = sparkles;
        // The target hangs under the pad and is given no offset. The character is walked to it
        // after a transfer, which keeps it within the trigger's area while the collider is off.
        pad->characterTargetPosTR = &target->transform();
        pad->_slider = slider;

        holeCam = &scene().CreateObject("HoleCam").AddComponent<engine::VirtualCamera>();
        holeCam->SetPriority(10);
        rig.camera->SetPriority(0);
        panel = &scene().CreateObject("HolePanel");
        panel->SetActive(false);
        tutorial2 = &scene().CreateObject("Tutorial2");
        tutorial2->SetActive(false);
        // Left active, unlike the panel and the second tutorial, so that finding it hidden after
        // the first switch down shows that the switch hid it.
        hint = &scene().CreateObject("DropTheJunks");
        platforms = &scene().CreateObject("Switch").AddComponent<PlatformSwitchManager>();
        platforms->holeCam = holeCam;
        platforms->characterCam = rig.camera;
        platforms->holeUpgradeGO = panel;
        platforms->joystickTutorial2GO = tutorial2;
        platforms->dropTheJunksGO = hint;
        engine::GameObject& arrowObject = scene().CreateObject("Arrow");
        arrow = &scene().CreateObject("IndicatorManager").AddComponent<IndicatorManager>();
        arrow->Indicator = &arrowObject;
        sale = &scene().CreateObject("AvailableForPurchase").AddComponent<AvailableForPurchase>();
    }
    // Jumps the whole rig instead of walking it, then runs one frame so the trigger can notice.
    // The tests check entering right after this call, but give leaving one more frame.
    void PutCharacterAt(glm::vec3 at) {
        rig.root->transform().SetPosition(at);
        Frame();
    }
    engine::FogSettings& fog() { return engine::RenderWorld::Of(scene()).settings.fog; }

    PlayerSettings settings;
    CharacterUpgradeSettings upgrades;
    PlayerRig rig;
    HoleTimer* timer = nullptr;
    TransUpPlatform* pad = nullptr;
    engine::Collider* padCollider = nullptr;
    engine::ParticleSystem* sparkles = nullptr;
    engine::GameObject* target = nullptr;
    engine::ui::Slider* slider = nullptr;
    engine::VirtualCamera* holeCam = nullptr;
    engine::GameObject* panel = nullptr;
    engine::GameObject* tutorial2 = nullptr;
    engine::GameObject* hint = nullptr;
    PlatformSwitchManager* platforms = nullptr;
    IndicatorManager* arrow = nullptr;
    AvailableForPurchase* sale = nullptr;
};

TEST_F(PlatformSwitching, LeavingThePadBeforeTwoSecondsCancelsTheChargeAndTheBarSlidesBack) {
    SettleHole();
    platforms->SwitchToBottom();
    PutCharacterAt(kPad);
    EXPECT_TRUE(pad->transActive);
    EXPECT_TRUE(sparkles->isPlaying());
    Seconds(1.0);
    // One second of a two-second charge is half the bar; the tolerance of 0.05 stands for 0.1 s,
    // or six frames.
    EXPECT_NEAR(slider->value(), 0.5f, 0.05f);
    PutCharacterAt(kAway);
    Frame();
    EXPECT_FALSE(pad->transActive);
    // A cancelled charge leaves the pad armed, unlike a completed one, after which switchActive
    // stays false until the character steps off.
    EXPECT_TRUE(pad->switchActive);
    EXPECT_FALSE(sparkles->isPlaying());
    Seconds(0.3);
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    EXPECT_FALSE(platforms->holeInPlay());
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(PlatformSwitching, TwoSecondsOnThePadSendPlayUpAndOnlyLeavingAndReturningChargesItAgain) {
    SettleHole();
    platforms->SwitchToBottom();
    Seconds(2.1);  // the hole is home again
    PutCharacterAt(kPad);
    // The 7 is a marker: nothing in the test would bring it back to 0 except the recalculation
    // checked below.
    sale->_woodCountCurrent = 7;  // the sale progression works the needs out afresh on the way up
    // The wait ends just past the two-second charge, so the checks below see the state right after
    // the transfer, before the panel's delay and the collider's rest have run out.
    Seconds(2.05);
    EXPECT_TRUE(platforms->holeInPlay());
    EXPECT_TRUE(pad->transOpened);
    EXPECT_FALSE(pad->triggerActive);
    EXPECT_FALSE(padCollider->enabled()) << "the pad's collider rests for 2 s";
    EXPECT_FALSE(Globals::stackActive);
    EXPECT_EQ(holeCam->priority, 10);
    EXPECT_EQ(rig.camera->priority, 0);
    EXPECT_EQ(sale->_woodCountCurrent, 0) << "RequirementsSets ran";
    EXPECT_FALSE(controller->steering()) << "steering waits for the panel";
    EXPECT_FALSE(timer->counting()) << "and so does the countdown";

    // The character is walked to the middle of the pad and stays there while the collider rests.
    Seconds(2.1);
    EXPECT_TRUE(padCollider->enabled());
    EXPECT_TRUE(pad->triggerActive);
    // The collider has come back on around a character who never left. Without this latch that
    // would count as stepping on, and the pad would start charging again by itself.
    EXPECT_FALSE(pad->switchActive) << "still standing on it: no new charge";
    EXPECT_FALSE(pad->transActive);

    // Back down; stepping off re-arms it, stepping on charges again.
    platforms->SwitchToBottom();
    PutCharacterAt(kAway);
    Frame();
    EXPECT_TRUE(pad->switchActive);
    PutCharacterAt(kPad);
    EXPECT_TRUE(pad->transActive);
}

TEST_F(PlatformSwitching, ThePanelOpensHalfASecondAfterASecondAndClosingItStartsTheRun) {
    SettleHole();
    platforms->SwitchToUp();
    // The two delays add up to 1.5 s, so the panel is checked on both sides of that moment, at 1.4
    // s and 1.6 s.
    Seconds(1.4);
    EXPECT_FALSE(panel->activeSelf());
    Seconds(0.2);
    EXPECT_TRUE(panel->activeSelf());
    platforms->HoleUpgradeClose();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(controller->steering());
    // Steering is on as soon as the panel closes, while the countdown is checked after a frame has
    // passed.
    Frame();
    EXPECT_TRUE(timer->counting());
}

TEST_F(PlatformSwitching, TheFirstSwitchDownShowsTheSecondTutorialOncePerInstall) {
    SettleHole();
    platforms->SwitchToBottom();
    EXPECT_TRUE(tutorial2->activeSelf());
    EXPECT_FALSE(hint->activeSelf());
    EXPECT_TRUE(arrow->ControlCenterIndActive);
    EXPECT_FLOAT_EQ(arrow->indicatorDistance, 1.0f) << "the control-centre routine runs on the arrow";
    EXPECT_EQ(StoredSettings::GetInt(StoredKeys::gameopened), 1);
    EXPECT_TRUE(Globals::stackActive);
    EXPECT_EQ(rig.camera->priority, 1);
    EXPECT_EQ(holeCam->priority, 0);

    // Hides the tutorial so that the second switch down would have to open it again for the last
    // check to fail.
    platforms->JoyStick2Close();
    EXPECT_FALSE(tutorial2->activeSelf());
    platforms->SwitchToUp();
    EXPECT_FALSE(arrow->ControlCenterIndActive);
    // SwitchToUp has just cleared this flag. Setting it by hand makes sure that the false seen at
    // the end comes from the second switch down, which takes the branch without the tutorial.
    arrow->ControlCenterIndActive = true;
    platforms->SwitchToBottom();
    EXPECT_FALSE(tutorial2->activeSelf()) << "the tutorial branch ran once";
    EXPECT_FALSE(arrow->ControlCenterIndActive);
}

TEST_F(PlatformSwitching, DeveloperKeysSwitchUpAndDownAndGrowTheHole) {
    SettleHole();
    input.Tap(engine::Key::B);
    Frame();
    EXPECT_FALSE(platforms->holeInPlay());
    input.Tap(engine::Key::G);
    Frame();
    EXPECT_TRUE(platforms->holeInPlay());
    // The level is raised before the key is pressed, because the growth goes to the size of the
    // current level; the wait then gives the hole time to reach 1.5.
    Globals::holeLevel = 1;
    input.Tap(engine::Key::A);
    Frame();
    Seconds(1.1);
    EXPECT_FLOAT_EQ(manager->holeSize, 1.5f);
}

TEST_F(PlatformSwitching, FogComesOnBeforeItsFirstStepAndGoesOffOnlyAfterItsLast) {
    platforms->firstFog = 40.0f;
    platforms->lastFog = 120.0f;
    SettleHole();
    // Starts with the fog off, so that finding it on is the work of the switch.
    fog().enabled = false;
    platforms->SwitchToBottom();
    EXPECT_TRUE(fog().enabled) << "on at once";
    // The step is 0.75 × 1/60 × 80 = 1 unit, so the end goes from 120 to 119 within the call
    // itself, with no frame run in between, and the start follows at 111.
    EXPECT_FLOAT_EQ(fog().end, 120.0f - 0.75f * (1.0f / 60.0f) * 80.0f) << "and its first step taken";
    EXPECT_FLOAT_EQ(fog().start, fog().end - 8.0f);
    // At one unit a frame the 80 units take 80 frames, about 1.33 s, so by now the fade has
    // finished and stopped exactly at firstFog.
    Seconds(1.4);
    EXPECT_FLOAT_EQ(fog().end, 40.0f);
    EXPECT_TRUE(fog().enabled);

    platforms->SwitchToUp();
    // The fade out is slower than the fade in: it is still running at 1.9 s and over by 2.1 s.
    // Turning the fog off any earlier would make it vanish in one jump.
    Seconds(1.9);
    EXPECT_TRUE(fog().enabled) << "still fading out";
    EXPECT_GT(fog().end, 100.0f);
    Seconds(0.2);
    EXPECT_FALSE(fog().enabled);
    EXPECT_FLOAT_EQ(fog().end, 120.0f);
}

}  // namespace
