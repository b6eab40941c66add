// Steering the hole: direction from the press point, speed by level and tier, the bounds, and
// when steering is on.
#include <gtest/gtest.h>

#include "HoleFixture.h"
#include "game/state/ObserverSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {

using hole_testing::HoleFixture;
using ObserverSystem::NotificationType;

class HoleSteering : public HoleFixture {
protected:
    HoleSteering() {
        BuildHole();
        SettleHole();  // holeSize 1: the controller's own scale is 1
    }
    glm::vec3 holeAt() const { return hole->transform().position(); }
    // Holds the finger `pixels` away from a press at the middle of the screen for `frames`.
    void Drag(glm::vec2 pixels, int frames) {
        input.Press({270, 480});
        for (int i = 0; i < frames; ++i) input.Hold(glm::vec2(270, 480) + pixels);
        Frames(frames + 1);
    }
};

TEST_F(HoleSteering, SpeedFollowsTheSpeedLevelLessFivePercentPerRadiusTierButNeverBelowLevelZero) {
    struct Case {
        int speedLevel, radiusTier;
        float expected;
    } cases[] = {
        {0, 0, 5.0f}, {0, 2, 5.0f},   // level 0 is the floor, whatever the tier
        {2, 0, 12.0f}, {2, 2, 10.8f},  // 12 x (1 - 0.1)
        {1, 2, 5.4f},                  // 6 x 0.9
        {1, 4, 5.0f},                  // 6 x 0.8 = 4.8 is below level 0
    };
    for (const Case& c : cases) {
        Globals::holeSpeedLevel = c.speedLevel;
        Globals::holeRadiusLevel = c.radiusTier;
        EXPECT_NEAR(controller->MoveSpeed(), c.expected, 1e-4f) << "speed level " << c.speedLevel << ", tier " << c.radiusTier;
    }
}

TEST_F(HoleSteering, TheHoleGoesTheFingersWayAtOneSpeedWhateverTheDistance) {
    controller->GameStart();
    controller->GameStart();  // started twice (a developer key mid-run): still one step a frame
    const glm::vec3 start = holeAt();
    Drag({40, 0}, 30);  // half a second to the right
    const glm::vec3 near = holeAt();
    EXPECT_NEAR(near.x - start.x, 2.5f, 0.1f);
    EXPECT_NEAR(near.z, start.z, 1e-4f);
    input.Release();
    Frame();
    Drag({0, 400}, 30);  // ten times farther, straight up the screen: away from the camera
    EXPECT_NEAR(holeAt().z - near.z, -2.5f, 0.1f);
    EXPECT_NEAR(holeAt().x, near.x, 1e-4f);
    // The camera's follow point trails the hole sideways and in depth, its lead nearer the camera.
    EXPECT_GT(followPoint->transform().position().x, 0.5f);
    // (it closes a share of the gap each frame, so it is still a little behind the hole)
    EXPECT_LT(followPoint->transform().position().z, controller->followLead - 1.5f) << "it kept its depth";
    EXPECT_NEAR(followPoint->transform().position().z, holeAt().z + controller->followLead, 1.0f);
}

TEST_F(HoleSteering, AStillFingerAndAReleaseStopTheHoleAndItsCameraPoint) {
    controller->GameStart();
    const glm::vec3 start = holeAt();
    Drag({0, 0}, 30);
    EXPECT_EQ(holeAt(), start) << "no direction, no move";
    for (int i = 0; i < 20; ++i) input.Hold({370, 480});
    Frames(20);
    input.Release();
    Frame();
    const glm::vec3 stopped = holeAt();
    const glm::vec3 camera = followPoint->transform().position();
    Frames(10);
    EXPECT_EQ(holeAt(), stopped);
    EXPECT_EQ(followPoint->transform().position(), camera);
}

// 24 canvas units of dead zone are 24 pixels on the fixture's 1080x1920 screen.
TEST_F(HoleSteering, AFingerWithinTheDeadZoneOfItsPressLeavesTheHoleWhereItIs) {
    controller->deadZone = 24.0f;
    controller->GameStart();
    struct Case {
        glm::vec2 drag;
        bool moves;
    } cases[] = {{{0, 0}, false}, {{16, -16}, false}, {{0, 24}, false}, {{30, 0}, true}, {{-20, 20}, true}};
    for (const Case& c : cases) {
        const glm::vec3 start = holeAt();
        Drag(c.drag, 30);
        EXPECT_EQ(glm::distance(holeAt(), start) > 1.0f, c.moves) << c.drag.x << "," << c.drag.y;
        input.Release();
        Frame();
    }
}

TEST_F(HoleSteering, APressThatBeginsOnAButtonDoesNotSteer) {
    engine::GameObject& canvas = scene().CreateObject("Canvas");
    canvas.AddComponent<engine::ui::RectTransform>();
    canvas.AddComponent<engine::ui::Canvas>();
    engine::GameObject& button = scene().CreateObject("Button", &canvas.transform());
    button.AddComponent<engine::ui::RectTransform>().SetFixed({0.0f, 0.0f}, {600, 1000}, {300, 500});
    button.AddComponent<engine::ui::Image>();
    button.AddComponent<engine::ui::Button>();
    controller->GameStart();
    const glm::vec3 start = holeAt();
    Drag({200, 0}, 30);  // pressed on the button at (270, 480), dragged off it
    EXPECT_EQ(holeAt(), start);
    input.Release();
    Frame();
    input.Press({800, 1200});  // off the UI: steers as usual
    for (int i = 0; i < 30; ++i) input.Hold({1000, 1200});
    Frames(31);
    EXPECT_GT(holeAt().x - start.x, 1.0f);
}

TEST_F(HoleSteering, PushingIntoACornerKeepsTheWholeOpeningInsideTheBounds) {
    controller->GameStart();
    Drag({300, -300}, 600);  // right and down the screen for ten seconds
    EXPECT_NEAR(holeAt().x, 18.0f - 1.0f, 1e-4f);
    EXPECT_NEAR(holeAt().z, 9.0f - 1.0f, 1e-4f);
    input.Release();
    Frame();
    // Along the edge the other coordinate still follows the finger.
    Drag({-300, -10}, 60);
    EXPECT_NEAR(holeAt().z, 8.0f, 1e-4f);
    EXPECT_LT(holeAt().x, 16.0f);
    // A bigger hole keeps farther from the edges.
    manager->holeSize = 2.5f;
    input.Release();
    Frame();
    Drag({-300, 300}, 900);
    EXPECT_NEAR(holeAt().x, -18.0f + 2.5f, 1e-4f);
    EXPECT_NEAR(holeAt().z, -10.0f + 2.5f, 1e-4f);
}

TEST_F(HoleSteering, OnlyAPressBegunWhileSteeringIsOnMovesTheHole) {
    const glm::vec3 start = holeAt();
    input.Press({270, 480});
    Frame();
    controller->GameStart();
    for (int i = 0; i < 30; ++i) input.Hold({370, 480});
    Frames(30);
    EXPECT_EQ(holeAt(), start) << "the press began before steering was on";
    EXPECT_TRUE(controller->_collider->enabled()) << "GameStart switches the detector on";
    input.Release();
    Frame();
    Drag({100, 0}, 30);
    EXPECT_GT(holeAt().x, start.x + 2.0f);
}

TEST_F(HoleSteering, StartSteersOnlyOnTheFirstLaunchAndTheHoleGoesHomeTwoSecondsAfterDeActive) {
    StoredSettings::SetInt(StoredKeys::gameopened, 1);
    controller->OnNotify(NotificationType::Start);
    EXPECT_FALSE(controller->steering());
    StoredSettings::SetInt(StoredKeys::gameopened, 0);
    controller->OnNotify(NotificationType::Win);
    EXPECT_FALSE(controller->steering());
    controller->OnNotify(NotificationType::Start);
    ASSERT_TRUE(controller->steering());

    Drag({100, 0}, 60);
    const glm::vec3 away = holeAt();
    ASSERT_GT(away.x, 4.0f);
    controller->HoleControlDeActive();
    EXPECT_FALSE(controller->steering());
    EXPECT_FALSE(controller->press);
    Seconds(1.9);
    EXPECT_EQ(holeAt(), away);
    Seconds(0.2);
    EXPECT_EQ(holeAt(), glm::vec3(0.0f, 0.0f, -5.0f));
    EXPECT_EQ(controller->objPosition, holeAt()) << "the target agrees with the hole";
    EXPECT_EQ(followPoint->transform().position(), controller->camFirstPosition)
        << "the camera's follow point is home with the hole, so the next run starts framed on it";

    // Already off: it still goes home.
    hole->transform().SetPosition({3.0f, 0.0f, -5.0f});
    controller->HoleControlDeActive();
    Seconds(2.1);
    EXPECT_EQ(holeAt(), glm::vec3(0.0f, 0.0f, -5.0f));
}

}  // namespace
