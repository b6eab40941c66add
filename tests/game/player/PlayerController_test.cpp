/*
 * Drives the player controller through simulated frames of finger input and checks where the root,
 * the character, the camera's follow point and the animator values end up. The usual order is to
 * change settings, call Build, then GameStart, which adds the controller's step to the static
 * OnUpdate list; until then a drag does nothing. Tests that loop over cases reload the Test scene
 * first, so that each case has a new controller. Expected distances are speed times kDt times
 * frames, and Release runs one frame itself, so a count that follows it is one short of the steps
 * taken.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "PlayerFixture.h"
#include "game/popups/PopupPrefabs.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/render/Text3D.h"
#include "platform/render/VirtualCamera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

namespace {

// Brings an angle into the range from -180 up to but not including 180, so that a small negative
// turn reported as 355 compares as -5: 355 + 180 = 535, fmod leaves 175, minus 180 gives -5. fmod
// keeps the sign of its input, hence the extra 360 for negative remainders: -190 gives -10, then
// 350, then 170.
float Wrap180(float degrees) {
    float d = std::fmod(degrees + 180.0f, 360.0f);
    if (d < 0.0f) d += 360.0f;
    return d - 180.0f;
}

// --- control hand-over -----------------------------------------------------------------------

TEST_F(PlayerFixture, WithoutGameStartADragMovesNothing) {
    // The start is away from the origin, so a controller that reset the root's position would be
    // caught as well as one that moved it.
    Build(Controls::joystick, Move::PressMove, {1, 0, 2});
    Drag(kCentre, kCentre + glm::vec2(200, 50), 10);
    HoldFor(kCentre + glm::vec2(200, 50), 20);
    EXPECT_EQ(root().position(), glm::vec3(1, 0, 2));
    EXPECT_FLOAT_EQ(player().Heading(), 0.0f);
    EXPECT_EQ(animator().GetFloat("x"), 0.0f);
    EXPECT_EQ(animator().GetFloat("y"), 0.0f);
    EXPECT_FALSE(player().pressJoystick);
}

// The list does not merge repeated entries: after the second GameStart each frame takes two steps.
// Three single frames and three double ones make 3 + 6 = 9 steps of 5/60, or 0.75 units towards
// -z, and one PlayerControlDeActive must take both entries out.
TEST_F(PlayerFixture, EachGameStartAddsOneRunOfTheStepsAndDeActiveStopsThemAll) {
    Build(Controls::runner, Move::AutoMove);
    const float step = 5.0f * kDt;  // characterSpeed[0] of the default table
    player().GameStart();
    Frames(3);
    EXPECT_NEAR(root().position().z, -3.0f * step, 1e-4f);
    player().GameStart();
    EXPECT_EQ(PlayerController::OnUpdate.HandlerCount(), 2u);
    Frames(3);
    EXPECT_NEAR(root().position().z, -9.0f * step, 1e-4f);  // twice per frame now
    player().PlayerControlDeActive();
    EXPECT_FALSE(PlayerController::OnUpdate.HasHandlers());
    Frames(3);
    EXPECT_NEAR(root().position().z, -9.0f * step, 1e-4f);
}

TEST_F(PlayerFixture, TakingControlAwayLeavesAnEntryAnyoneElseAddedToTheList) {
    Build(Controls::runner, Move::AutoMove);
    int heard = 0;
    // Registered with the player as its owner, just to show that PlayerControlDeActive takes out
    // the controller's own steps and not whatever belongs to the same object.
    const engine::EventToken other = PlayerController::OnUpdate.Add(player(), [&] { ++heard; });
    player().GameStart();
    player().GameStart();
    player().PlayerControlDeActive();  // both of the controller's steps go, the other stays
    EXPECT_EQ(PlayerController::OnUpdate.HandlerCount(), 1u);
    Frame();
    EXPECT_EQ(heard, 1);
    // The list is static and the handler refers to the local `heard`, so the entry has to go
    // before this test returns.
    PlayerController::OnUpdate.Remove(other);
}

TEST_F(PlayerFixture, OnControlHoldsTheMoveAndSteeringStepsOfTheLiveControllerOnly) {
    Build(Controls::none, Move::AutoMove);
    EXPECT_EQ(PlayerController::Instance, &player());
    EXPECT_EQ(PlayerController::OnControl.HandlerCount(), 1u);  // no steering step for `none`
    player().GameStart();
    // Unloaded with GameStart's step still listed, so it is the controller's removal that must
    // clear Instance and both lists.
    engine.scenes().UnloadActive();
    EXPECT_EQ(PlayerController::Instance, nullptr);
    EXPECT_FALSE(PlayerController::OnControl.HasHandlers());
    EXPECT_FALSE(PlayerController::OnUpdate.HasHandlers());
}

TEST_F(PlayerFixture, AStaleControllersStepsNeverRunOnceItIsGone) {
    Build(Controls::runner, Move::AutoMove);
    // Copies the pointers to the first player, since the next Build overwrites `rig`. The scene is
    // not reloaded in between, so both players exist at once.
    PlayerRig stale = rig;
    Build(Controls::runner, Move::AutoMove, {0, 0, 10});  // a second controller takes the lists over
    const glm::vec3 staleStart = stale.root->transform().position();
    Frames(3);
    EXPECT_EQ(stale.root->transform().position(), staleStart);  // its steps left with the takeover
    EXPECT_EQ(root().position(), glm::vec3(0, 0, 10));
    // A late GameStart on the old one adds its step again; once it is gone, the step never runs.
    stale.controller->GameStart();
    // The frame after the destroy lets the removal take effect before the list is checked.
    engine::Destroy(*stale.root);
    Frame();
    EXPECT_FALSE(PlayerController::OnUpdate.HasHandlers());
    // Read only now, so that the distance below covers just the three frames after the live
    // controller's own GameStart: 3 x 5/60 = 0.25 units.
    const float z = root().position().z;
    player().GameStart();
    Frames(3);
    EXPECT_NEAR(root().position().z, z - 3.0f * 5.0f * kDt, 1e-4f);  // once per frame: only the live one
}

// --- runner ----------------------------------------------------------------------------------

struct RunnerCase {
    const char* name;
    float sensitivity, bounding;
    float dragPixels;
    int dragFrames;
    float expectedX;
};

TEST_F(PlayerFixture, RunnerSlidesSidewaysWithinItsBound) {
    const RunnerCase cases[] = {
        {"far right stops on the bound", 10, 10, 4000, 20, 10.0f},
        {"far left with a smaller bound", 10, 4, -4000, 20, -4.0f},
        {"no sensitivity, no slide", 0, 10, 4000, 20, 0.0f},
        {"25 px in one frame slide sensitivity x 25 / 250", 10, 10, 25, 1, 1.0f},
    };
    // The slide is sensitivity x pixels / 250, cut off at the bound. 4000 px at sensitivity 10
    // would ask for 160 units and ends at 10, or at -4 for the left drag with the smaller bound;
    // 25 px give exactly 1.
    for (const RunnerCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine.scenes().LoadNow("Test");
        settings.control.controlSensivity = c.sensitivity;
        settings.control.HorizontalBounding = c.bounding;
        Build(Controls::runner, Move::PressMove, {0, 0, 0});
        player().GameStart();
        Drag(kCentre, kCentre + glm::vec2(c.dragPixels, 0), c.dragFrames);
        // The finger rests for five frames, which must add nothing: the slide follows the finger's
        // movement, not the time it is held.
        HoldFor(kCentre + glm::vec2(c.dragPixels, 0), 5);
        EXPECT_NEAR(character().position().x, c.expectedX, 1e-3f);
        // The camera's point follows only part of the slide.
        EXPECT_NEAR(rig.cameraFollowPoint->position().x, c.expectedX * (1.0f - settings.camera.HorizontalDamping), 1e-3f);
        Release();
    }
}

TEST_F(PlayerFixture, RunnerSteeringAngleFallsAt200DegreesPerSecondThenSnapsToZero) {
    Build(Controls::runner, Move::PressMove);
    player().GameStart();
    Drag(kCentre, kCentre + glm::vec2(100, 0), 1);
    EXPECT_NEAR(player().animationRot, 45.0f, 1e-3f);  // drag straight right: atan2(1, 1)
    Release();
    Frames(9);
    // Ten steps of 200/60, about 3.33 degrees each, leave 45 - 33.3 = 11.7 degrees.
    EXPECT_NEAR(player().animationRot, 45.0f - 10.0f * 200.0f * kDt, 1e-3f);
    // Fifteen steps would make 50 degrees, more than the 45 there were, so the angle must stop at
    // exactly zero instead of swinging past it.
    Frames(5);
    EXPECT_EQ(player().animationRot, 0.0f);
}

// --- swing -----------------------------------------------------------------------------------

struct SwingCase {
    const char* name;
    float sensitivity;
    float dragPixels;
    float expectedTilt;
};

TEST_F(PlayerFixture, SwingTiltsTheRootWithinMaxTurnAngle) {
    const SwingCase cases[] = {
        {"long drag left stops at -max", 10, -4000, -5.0f},
        {"50 px right: half the bounded sum", 10, 50, 2.5f},
        {"no sensitivity, no tilt", 0, -4000, 0.0f},
    };
    for (const SwingCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine.scenes().LoadNow("Test");
        settings.control.swingSensivity = c.sensitivity;
        // Fast enough, at over 16 degrees a frame, that the tilt has reached its target by the end
        // of the hold; this test is about the limit, not the speed.
        settings.control.turnSmooth = 1000.0f;
        Build(Controls::swing, Move::PressMove);
        player().GameStart();
        Drag(kCentre, kCentre + glm::vec2(c.dragPixels, 0), 10);
        HoldFor(kCentre + glm::vec2(c.dragPixels, 0), 5);
        EXPECT_NEAR(Wrap180(root().eulerAngles().z), c.expectedTilt, 1e-2f);
        Release();
    }
}

// At 5 degrees per second the full tilt takes 60 frames, so the 80 frames of drag and hold reach
// it. After the release 30 frames bring back half, 2.5 degrees, and 40 more pass the 60 needed to
// stand upright.
TEST_F(PlayerFixture, SwingTurnsBackUprightAtTurnSmoothAfterRelease) {
    Build(Controls::swing, Move::PressMove);  // turnSmooth 5 degrees per second
    player().GameStart();
    Drag(kCentre, kCentre - glm::vec2(4000, 0), 10);
    HoldFor(kCentre - glm::vec2(4000, 0), 70);
    ASSERT_NEAR(Wrap180(root().eulerAngles().z), -5.0f, 1e-2f);
    Release();
    Frames(29);
    EXPECT_NEAR(Wrap180(root().eulerAngles().z), -2.5f, 0.05f);
    Frames(40);
    EXPECT_NEAR(Wrap180(root().eulerAngles().z), 0.0f, 1e-2f);
}

// --- joystick --------------------------------------------------------------------------------

TEST_F(PlayerFixture, TheJoystickSchemePointsTheCameraAtTheRootTheOthersLeaveItOnTheFollowPoint) {
    Build(Controls::joystick, Move::PressMove);
    EXPECT_EQ(rig.camera->follow.get(), &root());
    EXPECT_EQ(rig.camera->lookAt.get(), &root());
    // The camera set-up depends on the scheme chosen when the player is built, so the second
    // scheme gets a new scene and a new player.
    engine.scenes().LoadNow("Test");
    Build(Controls::runner, Move::AutoMove);
    EXPECT_EQ(rig.camera->follow.get(), rig.cameraFollowPoint);
    EXPECT_EQ(rig.camera->lookAt.get(), nullptr);
}

// Heading 0 faces up the screen, which is -z in the world, and 90 faces right, +x. `direction` has
// length 1, so the expected distance is the speed alone.
struct JoystickCase {
    const char* name;
    glm::vec2 drag;
    float heading;
    glm::vec3 direction;  // world, the root being unrotated
};

TEST_F(PlayerFixture, JoystickTurnsTheCharacterAndMovesTheRootAlongTheDrag) {
    const float d = std::sqrt(0.5f);
    const JoystickCase cases[] = {
        {"right", {100, 0}, 90.0f, {1, 0, 0}},
        {"up the screen", {0, 100}, 0.0f, {0, 0, -1}},
        {"down and left", {-100, -100}, -135.0f, {-d, 0, d}},
    };
    for (const JoystickCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine.scenes().LoadNow("Test");
        Build(Controls::joystick, Move::PressMove);
        player().GameStart();
        Drag(kCentre, kCentre + c.drag, 5);
        HoldFor(kCentre + c.drag, 20);  // 1000 degrees per second: any turn is done by now
        EXPECT_NEAR(Wrap180(player().Heading()), c.heading, 1e-2f);
        // Facing the drag: the blend says straight ahead.
        EXPECT_NEAR(animator().GetFloat("x"), 0.0f, 1e-3f);
        EXPECT_NEAR(animator().GetFloat("y"), 1.0f, 1e-3f);
        // Measured only after the turn is done, so the path is straight: 30 frames at 5 units per
        // second make 2.5 units. The diagonal drag is longer, 141 px against 100, yet must give
        // the same distance.
        const glm::vec3 before = root().position();
        HoldFor(kCentre + c.drag, 30);
        const glm::vec3 moved = root().position() - before;
        EXPECT_NEAR(glm::length(moved - c.direction * (30 * 5.0f * kDt)), 0.0f, 1e-3f);
        Release();
    }
}

// A finger that stays within the dead zone of its press (24 canvas units in the shipped data: 24
// pixels at 1080x1920, 12 at 540x960) neither turns nor walks the character, nor glides it after
// the release; one that leaves it steers.
TEST_F(PlayerFixture, APressWithoutADragLeavesTheCharacterWhereItStands) {
    // Cases on both sides of the dead zone. (-14, -14) is 19.8 px long, inside 24; 20 px would be
    // inside too at 1080x1920 but steers at 540x960, where the limit is 12.
    struct Case {
        glm::ivec2 screen;
        glm::vec2 drag;
        bool steers;
    } cases[] = {
        {{1080, 1920}, {0, 0}, false},     {{1080, 1920}, {-14, -14}, false}, {{1080, 1920}, {30, 0}, true},
        {{540, 960}, {0, -11}, false},     {{540, 960}, {20, 0}, true},
    };
    // The screen size is shared by the whole program. A destructor puts it back however the test
    // is left, so later tests do not run at the small size.
    struct RestoreScreen {
        ~RestoreScreen() { engine::ui::Screen::SetSize(1080, 1920); }
    } restore;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << ", drag " << c.drag.x << "," << c.drag.y);
        engine::ui::Screen::SetSize(c.screen.x, c.screen.y);
        engine.scenes().LoadNow("Test");
        Build(Controls::joystick, Move::PressMove);
        player().GameStart();
        const glm::vec3 start = root().position();
        Drag(kCentre, kCentre + c.drag, 5);
        HoldFor(kCentre + c.drag, 20);
        EXPECT_EQ(glm::distance(root().position(), start) > 0.5f, c.steers);
        // A drag straight up leaves the heading at 0 even when it steers, so a turn is expected
        // only where the drag has a sideways part.
        EXPECT_EQ(std::abs(Wrap180(player().Heading())) > 1.0f, c.steers && c.drag.x != 0.0f);
        // Taken before the release, so that any glide, including one in the release frame itself,
        // shows up as a difference.
        const glm::vec3 released = root().position();
        Release();
        Frames(30);
        if (!c.steers) {
            EXPECT_EQ(root().position(), released) << "no glide after a press without a drag";
            EXPECT_EQ(animator().GetFloat("y"), 0.0f) << "the character stands";
        }
    }
}

// A press on a button belongs to the UI: dragging from it neither turns nor moves the character,
// and the next press off the UI steers as usual.
TEST_F(PlayerFixture, APressThatLandsOnAButtonDoesNotSteer) {
    engine::ui::Screen::SetSize(540, 960);  // the pointer positions of this fixture
    struct RestoreScreen {
        ~RestoreScreen() { engine::ui::Screen::SetSize(1080, 1920); }
    } restore;
    engine::GameObject& canvas = scene().CreateObject("Canvas");
    canvas.AddComponent<engine::ui::RectTransform>();
    canvas.AddComponent<engine::ui::Canvas>();
    engine::GameObject& buttonObject = scene().CreateObject("Button", &canvas.transform());
    // Centred under the first press. The drag of 150 px then ends off the button, which is why no
    // click is counted.
    buttonObject.AddComponent<engine::ui::RectTransform>().SetFixed({0.5f, 0.5f}, {400, 400});
    buttonObject.AddComponent<engine::ui::Image>();
    int clicks = 0;
    buttonObject.AddComponent<engine::ui::Button>().onClick.Add([&] { ++clicks; });
    Build(Controls::joystick, Move::PressMove);
    player().GameStart();
    const glm::vec3 start = root().position();
    Drag(kCentre, kCentre + glm::vec2(150, 0), 5);
    HoldFor(kCentre + glm::vec2(150, 0), 30);
    EXPECT_FALSE(player().pressJoystick);
    EXPECT_NEAR(glm::distance(root().position(), start), 0.0f, 1e-5f);
    Release();
    EXPECT_EQ(clicks, 0);  // released off the button
    // This press starts 400 px above the centre, clear of the button, and shows that the ignored
    // press has not left steering switched off.
    Drag(kCentre + glm::vec2(0, 400), kCentre + glm::vec2(100, 400), 5);
    HoldFor(kCentre + glm::vec2(100, 400), 30);
    EXPECT_TRUE(player().pressJoystick);
    EXPECT_GT(glm::distance(root().position(), start), 1.0f);
}

// Thirty frames at 100 degrees per second turn 50 degrees, short of the 90 the drag asks for, so
// the heading shows the limit and not the target.
TEST_F(PlayerFixture, JoystickTurnIsLimitedBySensivity) {
    settings.control.sensivity = 1.0f;  // 100 degrees per second
    Build(Controls::joystick, Move::PressMove);
    player().GameStart();
    Drag(kCentre, kCentre + glm::vec2(100, 0), 1);
    HoldFor(kCentre + glm::vec2(100, 0), 29);  // 30 turning frames
    EXPECT_NEAR(Wrap180(player().Heading()), 30 * 100.0f * kDt, 0.05f);
}

// --- release: glide, stop blend, follow point --------------------------------------------------

TEST_F(PlayerFixture, GlideCarriesOnAlongTheFacingAndSlowsBySmoothStop) {
    Build(Controls::joystick, Move::PressMove);
    player().GameStart();
    Drag(kCentre, kCentre + glm::vec2(0, 100), 5);
    HoldFor(kCentre + glm::vec2(0, 100), 10);
    const float z = root().position().z;
    Release();
    Frames(20);
    // Speed 5 falls by 30 per second: 4.5, 4.0 ... 0 over ten frames.
    EXPECT_NEAR(root().position().z, z - 22.5f * kDt, 1e-3f);
    EXPECT_FLOAT_EQ(animator().speed, 1.0f);
}

TEST_F(PlayerFixture, ANewPressEndsTheGlideInTheSameFrame) {
    Build(Controls::joystick, Move::PressMove);
    player().GameStart();
    Drag(kCentre, kCentre + glm::vec2(0, 100), 5);
    HoldFor(kCentre + glm::vec2(0, 100), 10);
    Release();
    // With the release frame three of the ten glide steps are done, so the glide still has speed
    // left when the new press comes.
    Frames(2);
    const glm::vec3 gliding = root().position();
    input.Press(kCentre);
    Frame();
    // No glide step, and no step along the direction the last drag left behind either.
    EXPECT_EQ(root().position(), gliding);
    HoldFor(kCentre, 5);  // held still on the press point: no drag, no move, no glide
    EXPECT_EQ(root().position(), gliding);
}

TEST_F(PlayerFixture, ATapGivesNoGlideButTheStopBlendAndFollowPointReturnRun) {
    Build(Controls::joystick, Move::PressMove);
    player().GameStart();
    Drag(kCentre, kCentre + glm::vec2(100, 0), 3);
    HoldFor(kCentre + glm::vec2(100, 0), 60);
    Release();
    // Lets the glide and the stop blend of the real drag run out, so that what follows is due to
    // the tap alone.
    Frames(60);
    // A tap: neither its press nor its release moves the character.
    input.Press(kCentre + glm::vec2(100, 0));
    Frame();
    const glm::vec3 still = root().position();
    // Set by hand so that the blend has a value to bring down to 0; otherwise a blend that never
    // ran would pass as well.
    animator().SetFloat("x", 0.7f);
    Release();
    Frames(30);
    EXPECT_EQ(root().position(), still);
    EXPECT_EQ(animator().GetFloat("x"), 0.0f);
    EXPECT_EQ(animator().GetFloat("y"), 0.0f);
    Frames(60);
    EXPECT_NEAR(rig.cameraFollowPoint->localPosition().z, player().camFirstPoint.z, 0.1f);
}

// A speed level and the time the blend should take there: 0.33 s at speed 5 and 0.67 s at speed
// 10, or 20 and 40 frames.
struct StopBlendCase {
    int speedLevel;
    float duration;  // 2 x speed / SmoothStop
};

TEST_F(PlayerFixture, StopBlendLastsTwiceTheSpeedOverSmoothStop) {
    const StopBlendCase cases[] = {{0, 2.0f * 5.0f / 30.0f}, {1, 2.0f * 10.0f / 30.0f}};
    for (const StopBlendCase& c : cases) {
        SCOPED_TRACE("speed level " + std::to_string(c.speedLevel));
        engine.scenes().LoadNow("Test");
        // The level is an index into the speeds given below, so level 1 means speed 10.
        Globals::characterSpeedLevel = c.speedLevel;
        upgrades.characterSpeed = {{5.0f, 10.0f}, {0, 100}};
        Build(Controls::joystick, Move::PressMove);
        player().GameStart();
        Drag(kCentre, kCentre + glm::vec2(100, 0), 3);
        HoldFor(kCentre + glm::vec2(100, 0), 20);
        input.Press(kCentre + glm::vec2(100, 0));  // a tap: no glide to move the character
        Frame();
        Release();
        // Facing right (heading 90): "x" runs from cos 180 = -1 to 0, "y" from sin 180 = 0.
        const int half = static_cast<int>(std::lround(c.duration * 0.5f * 60.0f));
        // Halfway through, after 10 or 20 frames, "x" should have come from -1 to -0.5. The second
        // half has one frame more, so that the blend is over and "x" is exactly 0.
        Frames(half);
        EXPECT_NEAR(animator().GetFloat("x"), -0.5f, 0.02f);
        EXPECT_NEAR(animator().GetFloat("y"), 0.0f, 1e-3f);
        Frames(half + 1);
        EXPECT_EQ(animator().GetFloat("x"), 0.0f);
    }
}

// The level is changed in mid-walk without telling the controller, so the very next frame must
// read the speed afresh: a step of 8/60 instead of 5/60, and the animation at 1.1 times its pace.
// Walking up the screen lowers z, hence the old value minus the new one.
TEST_F(PlayerFixture, ASpeedUpgradeTakesEffectAtOnce) {
    upgrades.characterSpeed = {{5.0f, 8.0f}, {0, 100}};
    Build(Controls::joystick, Move::PressMove);
    player().GameStart();
    Drag(kCentre, kCentre + glm::vec2(0, 100), 3);
    HoldFor(kCentre + glm::vec2(0, 100), 5);
    float z = root().position().z;
    HoldFor(kCentre + glm::vec2(0, 100), 1);
    EXPECT_NEAR(z - root().position().z, 5.0f * kDt, 1e-4f);
    EXPECT_FLOAT_EQ(animator().speed, 1.0f);
    Globals::characterSpeedLevel = 1;  // what a purchase does
    z = root().position().z;
    HoldFor(kCentre + glm::vec2(0, 100), 1);
    EXPECT_NEAR(z - root().position().z, 8.0f * kDt, 1e-4f);
    EXPECT_FLOAT_EQ(animator().speed, 1.1f);
}

TEST_F(PlayerFixture, PressPullsTheFollowPointBackAndReleaseReturnsIt) {
    Build(Controls::joystick, Move::PressMove);
    player().GameStart();
    const float start = player().camFirstPoint.z;
    const float back = start + 2.5f * settings.camera.VerticalDamping;  // back is +z
    input.Press(kCentre);
    Frame();
    // Two seconds on the press point: the pull needs a finger down, not a drag. The follow point
    // eases in, so it comes within 0.1 of `back` but is still short of it.
    HoldFor(kCentre, 120);
    EXPECT_NEAR(rig.cameraFollowPoint->localPosition().z, back, 0.1f);
    EXPECT_LT(rig.cameraFollowPoint->localPosition().z, back);
    Release();
    Frames(120);
    EXPECT_NEAR(rig.cameraFollowPoint->localPosition().z, start, 0.1f);
}

// --- walking on the platform -----------------------------------------------------------------

TEST_F(PlayerFixture, WalkToASpotEndsWithinATenthThenTurnsForASecondAndWorks) {
    Ground({20, 20});
    Build(Controls::joystick, Move::PressMove, {0, 0, 5});
    engine::GameObject& spot = scene().CreateObject("Spot");
    spot.transform().SetPosition({4, 0, -3});
    spot.transform().SetEulerAngles({0, -90, 0});  // facing right
    player().PlayerSetDestination(spot.transform());

    // -1 means not yet. The loop stops when work begins or after 900 frames, 15 seconds, so a walk
    // that never ends fails below instead of hanging.
    int arrived = -1, working = -1;
    for (int frame = 0; frame < 900 && working < 0; ++frame) {
        Frame();
        const float distance = glm::distance(root().position(), spot.transform().position());
        if (arrived < 0 && distance <= 0.1f) arrived = frame;
        if (arrived < 0) {
            EXPECT_FALSE(animator().GetBool("working"));
        }
        if (animator().GetBool("working")) working = frame;
    }
    ASSERT_GE(arrived, 0) << "never reached the spot";
    ASSERT_GE(working, 0) << "never started working";
    EXPECT_LE(glm::distance(root().position(), spot.transform().position()), 0.1f);
    EXPECT_NEAR(working - arrived, 60, 3);  // about one second of turning
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped; a value near 1 means the character faces as the spot does.
    EXPECT_GT(std::abs(glm::dot(character().rotation(), spot.transform().rotation())), 0.999f);
    EXPECT_TRUE(rig.agent->isStopped);
    // Handing control back to the player has to end the working pose.
    player().GameStart();
    EXPECT_FALSE(animator().GetBool("working"));
}

TEST_F(PlayerFixture, WalkToASpotWithoutAnAgentIsAClearError) {
    Build(Controls::joystick, Move::PressMove);
    // Cleared by hand after Build, so that the agent is the one thing lacking when the walk is
    // asked for.
    player().navmeshAgent = nullptr;
    EXPECT_THROW(player().PlayerSetDestination(root()), std::logic_error);
}

struct EdgeCase {
    const char* name;
    glm::vec2 drag;
    int axis;          // 0: x, 2: z
    float edge;        // the slab's border on that axis
};

// The slab is 10 units wide around the origin, so its borders lie at 5 on either side. The drag is
// worth 20 units of walking, far more than there is room for, and the root must stop between 4 and
// 5 without leaving the ground's height.
TEST_F(PlayerFixture, SteeringStopsAtThePlatformEdge) {
    const EdgeCase cases[] = {
        {"right", {100, 0}, 0, 5.0f},
        {"up the screen", {0, 100}, 2, -5.0f},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine.scenes().LoadNow("Test");
        Ground({10, 10});
        Build(Controls::joystick, Move::PressMove);
        player().GameStart();
        Drag(kCentre, kCentre + c.drag, 3);
        HoldFor(kCentre + c.drag, 240);  // 20 m worth of walking
        const float reached = root().position()[c.axis];
        EXPECT_LE(std::abs(reached), 5.0f);
        EXPECT_GT(std::abs(reached), 4.0f);  // it did walk up to the border (less the agent radius)
        EXPECT_NEAR(root().position().y, 0.0f, 1e-3f);
        Release();
        Frames(30);  // nor does the glide leave the mesh
        EXPECT_LE(std::abs(root().position()[c.axis]), 5.0f);
        // The checks above drop the sign, so this one makes sure the root went to the border it
        // was steered to. Only the sign of `edge` is used; a slab of another size needs the limits
        // above changed too.
        EXPECT_EQ(std::signbit(reached), std::signbit(c.edge));
    }
}

// --- popups and the swell --------------------------------------------------------------------

TEST_F(PlayerFixture, UpgradeTextAppearsTwoUnitsAboveTheCharacter) {
    settings.controlType = Controls::joystick;
    // Calls BuildPlayer directly because the popup template has to be passed in; a player from
    // plain Build has none, as the next test shows.
    rig = BuildPlayer(scene(), settings, upgrades, {{2, 0, 3}, 0.0f}, UpgradeTextPrefab());
    Frame();
    player().UpgradeTextSpawn("+Speed");
    bool found = false;
    for (engine::Text3D* label : scene().FindObjectsOfType<engine::Text3D>()) {
        if (label->text != "+Speed") continue;
        found = true;
        // The label may sit below the popup's own object, so the parent's position is compared
        // when there is one.
        const engine::Transform& popup = label->transform().parent() ? *label->transform().parent() : label->transform();
        EXPECT_NEAR(glm::distance(popup.position(), glm::vec3(2, 2, 3)), 0.0f, 1e-3f);
    }
    EXPECT_TRUE(found);
}

TEST_F(PlayerFixture, UpgradeTextWithoutATemplateIsAClearError) {
    Build(Controls::joystick, Move::PressMove);
    EXPECT_THROW(player().UpgradeTextSpawn("+Magnet"), std::logic_error);
}

TEST_F(PlayerFixture, ScaleSwellGrowsByAFifthAndEndsAtOne) {
    Build(Controls::none, Move::PressMove);
    player().CharacterScaling();
    float peak = 1.0f;
    for (int i = 0; i < 60; ++i) {
        // The scale is sampled every frame because the peak lies somewhere inside the swell. After
        // one second it must be exactly 1 again, or repeated swells would slowly change the
        // character's size.
        Frame();
        peak = std::max(peak, character().localScale().x);
    }
    EXPECT_NEAR(peak, 1.2f, 0.01f);
    EXPECT_EQ(character().localScale(), glm::vec3(1.0f));
}

}  // namespace
