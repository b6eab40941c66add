// Screens, the notification hub and the developer keys of the game flow.
#include <gtest/gtest.h>

#include <vector>

#include "SpineFixture.h"
#include "game/state/ObserverSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"

using ObserverSystem::NotificationType;

namespace {

// Records the notifications it gets in order of arrival, duplicates included. By default it asks
// for the game state subject itself; a test that clears `askOnStart` before the first frame
// registers it by hand.
struct Listener : ObserverSystem::Observer {
    std::vector<NotificationType> received;
    bool askOnStart = true;
    void Start() override {
        // Goes through the manager, which attaches the observer a frame later and not within this
        // call, so tests run some frames before they expect a delivery.
        if (askOnStart)
            ObserverSystem::ObserverManager::Instance->RegisterObserver(*this, ObserverSystem::SubjectType::GameState);
    }
    void OnNotify(NotificationType n) override { received.push_back(n); }
};

class Flow : public SpineFixture {
protected:
    Listener& AddListener() { return scene().CreateObject("listener").AddComponent<Listener>(); }
    // Takes a Controller found in the scene without checking for null, so call it only after
    // Launch. It does not choose by subject type, so a test that adds a second Controller keeps
    // its own reference to it.
    ObserverSystem::Controller& controller() { return *scene().FindObjectOfType<ObserverSystem::Controller>(); }
};

// The frames here are a sixtieth of a second, so 0.2 s is 12 of them, counted from the frame that
// starts the wait.
TEST_F(Flow, TheStartScreenAppearsAfterOneFifthOfASecond) {
    Launch();
    Frames(12);  // the first frame starts the wait; 0.2 s later is frame 13
    EXPECT_FALSE(Visible(ui().startCanvas));
    Frame();
    EXPECT_TRUE(Visible(ui().startCanvas));
    EXPECT_FALSE(Visible(ui().finishCanvas));
    EXPECT_FALSE(Visible(ui().failCanvas));
}

TEST_F(Flow, StartButtonSwitchesScreensAndNotifiesObservers) {
    Launch();
    Listener& listener = AddListener();
    // Long enough for both the start screen, up on frame 13, and the listener's attachment.
    Frames(20);
    ui().StartLevelButton();
    EXPECT_FALSE(Visible(ui().startCanvas));
    EXPECT_TRUE(Visible(ui().ingameCanvas));
    EXPECT_EQ(listener.received, (std::vector<NotificationType>{NotificationType::Start}));
}

// The first S falls in the very frame that attaches the listener, but Controller has already sent
// it by then, so it is lost. Only the S of the third frame is recorded.
TEST_F(Flow, ObserverAskingOnTheSubjectsFirstFrameIsAttachedOneFrameLater) {
    Launch();
    Listener& listener = AddListener();
    Frame();  // first frame: subjects register, the listener asks
    input.Tap(engine::Key::S);
    Frame();  // the attach happens in this frame's routine step, after Controller's Update
    EXPECT_TRUE(listener.received.empty());
    input.Tap(engine::Key::S);
    Frame();
    EXPECT_EQ(listener.received, (std::vector<NotificationType>{NotificationType::Start}));
}

TEST_F(Flow, DeveloperKeysRaiseTheirNotificationsInKeyOrder) {
    Launch();
    Listener& listener = AddListener();
    Frames(3);
    engine::InputFrame keys;
    // F is listed before W, yet Win must arrive first: the order is that of the checks on the
    // receiving side, not that of the queued keys. The E of the next frame adds the second Fail.
    keys.keysDown = {engine::Key::F, engine::Key::W};
    input.Queue(keys);
    Frame();
    input.Tap(engine::Key::E);
    Frame();
    EXPECT_EQ(listener.received,
              (std::vector<NotificationType>{NotificationType::Win, NotificationType::Fail, NotificationType::Fail}));
}

TEST_F(Flow, RegisteringTwiceDeliversTwiceAndOneRemovalLeavesOne) {
    Launch();
    Listener& listener = AddListener();
    // Without this the listener's own request would add a third registration and upset the counts.
    listener.askOnStart = false;
    Frame();
    // Registering directly on the subject takes effect at once, so the Notify below needs no frame
    // in between.
    controller().RegisterObserver(listener);
    controller().RegisterObserver(listener);
    controller().Notify(NotificationType::End);
    EXPECT_EQ(listener.received.size(), 2u);
    controller().RemoveObserver(listener);
    controller().Notify(NotificationType::End);
    // The total runs on: two deliveries from the first Notify plus one from the registration that
    // is left.
    EXPECT_EQ(listener.received.size(), 3u);
}

TEST_F(Flow, ASubjectOfAnotherTypeNeverReceivesTheObserver) {
    Launch();
    auto& other = scene().CreateObject("other").AddComponent<ObserverSystem::Controller>();
    // Changed before the first frame, when subjects register, so the manager knows this one under
    // type 7 and the listener's request for GameState passes it by.
    other._subjectType = static_cast<ObserverSystem::SubjectType>(7);
    Listener& listener = AddListener();
    Frames(3);
    other.Notify(NotificationType::Win);
    EXPECT_TRUE(listener.received.empty());
}

TEST_F(Flow, WinAndFailShowTheirScreensOneSecondLater) {
    Launch();
    Frames(3);
    input.Tap(engine::Key::W);
    Frame();
    // The key's own frame starts the wait and 59 more fall just short of a second; the next one
    // shows the screen. For Fail below, 61 frames are the key's frame and the full 60.
    Frames(59);
    EXPECT_FALSE(Visible(ui().finishCanvas));
    Frame();
    EXPECT_TRUE(Visible(ui().finishCanvas));
    input.Tap(engine::Key::F);
    Frames(61);
    EXPECT_TRUE(Visible(ui().failCanvas));
}

TEST_F(Flow, KeyXDetachesTheGameManager) {
    Launch();
    Frames(3);
    input.Tap(engine::Key::X);
    Frame();
    input.Tap(engine::Key::W);
    // Well past the 61 frames a win needs to show, so the screen is absent because nothing reacted
    // and not because it is late.
    Frames(90);
    EXPECT_FALSE(Visible(ui().finishCanvas));
}

TEST_F(Flow, ADelayedWinScreenIsDroppedWhenTheSceneReloads) {
    Launch();
    Frames(3);
    input.Tap(engine::Key::W);
    Frame();
    // Reloads while the win's one-second wait is still running; the wait must not carry over and
    // open the finish screen in the new scene.
    ui().RestartLevelButton();
    Frames(90);
    EXPECT_FALSE(Visible(ui().finishCanvas));
}

TEST_F(Flow, LosingTheFocusOrEscapeOpensThePausePanelAndEscapeClosesIt) {
    Launch();
    Frames(20);
    ui().StartLevelButton();
    Frame();
    engine::InputFrame lost;
    lost.focusLost = true;
    input.Queue(lost);
    Frame();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "a focus loss pauses";
    EXPECT_TRUE(Visible(ui().pauseMenu));
    // A focus loss only ever opens the panel, whereas Escape toggles it. If both toggled, a second
    // loss would resume the game in the background.
    input.Queue(lost);  // losing it again while paused changes nothing
    Frame();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);

    input.Tap(engine::Key::Escape);
    Frame();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "the back button closes the panel";
    EXPECT_FALSE(Visible(ui().pauseMenu));
    input.Tap(engine::Key::Escape);
    Frame();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "and opens it";
    EXPECT_TRUE(Visible(ui().pauseMenu));
}

TEST_F(Flow, TheButtonsDoNothingOnceTheGameManagerIsGone) {
    Launch();
    Frames(20);  // the start screen is up
    // The UI manager outlives the game manager here. Its button methods must then leave everything
    // alone: no pause, no level change, and the start screen still up.
    engine::Destroy(game().gameObject());
    Frame();
    EXPECT_EQ(GameManager::Instance, nullptr);
    const int level = Globals::currentLevel;
    ui().pauseLevelButton();
    ui().NextLevelButton();
    ui().StartLevelButton();
    Frame();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(Globals::currentLevel, level);
    EXPECT_TRUE(Visible(ui().startCanvas));
}

TEST_F(Flow, TheScreenButtonsReachTheManagersUntilTheyAreGone) {
    Launch();
    Frames(20);  // the start screen is up
    // Finds the button by name even when it is inactive and runs a frame after the click. The name
    // must exist in the scene, as the result is not checked.
    auto click = [&](const char* button) {
        scene().Find(button, true)->GetComponent<engine::ui::Button>()->Click();
        Frame();
    };
    click("StartButton");
    EXPECT_FALSE(Visible(ui().startCanvas));
    EXPECT_TRUE(Visible(ui().ingameCanvas));
    click("PauseButton");
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(Visible(ui().pauseMenu));
    click("PauseMenuButton");
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(Visible(ui().pauseMenu));

    // The pause button itself remains in the scene, so it can still be clicked with its target
    // gone; time must keep running.
    engine::Destroy(ui().gameObject());
    Frame();
    click("PauseButton");
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace
