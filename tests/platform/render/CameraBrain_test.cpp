// Virtual cameras and the brain that drives the main camera: pure logic on the fixture's frames.
#include <gtest/gtest.h>

#include <cmath>

#include "support/EngineFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraBrain.h"
#include "platform/render/VirtualCamera.h"

namespace {

using namespace engine;

// Steps a scene frame by frame and reads back what the brain did to the main camera. The
// constructor puts a tagged camera and its brain on one object; Shot and FollowShot then add
// virtual cameras that compete by priority. A test changes a priority, a target or a framing, and
// the change shows on the camera only once a frame has run, so a frame comes before the checks.
// Frame counts stand for time: 24 frames are 0.4 s, or 60 frames per second.
class CameraBrainTest : public testing_support::EngineFixture {
protected:
    CameraBrainTest() {
        GameObject& object = scene().CreateObject("Main Camera");
        object.tag = "MainCamera";
        camera = &object.AddComponent<Camera>();
        brain = &object.AddComponent<CameraBrain>();
        // In seconds, so a full blend is 48 frames. The frame counts in the blend tests are worked
        // out from this value and have to change with it.
        brain->blendDuration = 0.8f;
    }

    VirtualCamera& Shot(const char* name, const glm::vec3& position, float fov, int priority) {
        GameObject& object = scene().CreateObject(name);
        object.transform().SetPosition(position);
        VirtualCamera& shot = object.AddComponent<VirtualCamera>();
        shot.fieldOfView = fov;
        shot.priority = priority;
        return shot;
    }

    // A shot that follows `target` at (0, 8, 6) and looks at it.
    VirtualCamera& FollowShot(GameObject& target) {
        // The zero position is only a placeholder: following places the shot at the target plus
        // followOffset on the first frame.
        VirtualCamera& shot = Shot("follow", {0, 0, 0}, 50.0f, 10);
        shot.follow = &target.transform();
        shot.lookAt = &target.transform();
        shot.followOffset = {0, 8, 6};
        return shot;
    }

    glm::vec3 cameraPosition() const { return camera->transform().position(); }

    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
};

TEST_F(CameraBrainTest, PrioritySwitchBlendsThroughTheMidpoint) {
    VirtualCamera& character = Shot("character", {0, 10, 10}, 40.0f, 10);
    // Created last but with the lower priority, so the first frame has to choose by priority and
    // not by order of creation.
    VirtualCamera& hole = Shot("hole", {20, 30, 10}, 80.0f, 0);
    Frame();
    // The first live shot is taken at once, without a blend.
    EXPECT_EQ(brain->liveCamera(), &character);
    EXPECT_EQ(cameraPosition(), glm::vec3(0, 10, 10));
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f);

    hole.priority = 20;
    Frame();  // the switch is seen here: the blend starts where the view was
    EXPECT_EQ(brain->liveCamera(), &hole);
    EXPECT_TRUE(brain->isBlending());
    EXPECT_EQ(cameraPosition(), glm::vec3(0, 10, 10));

    Frames(24);  // 0.4 s: half of the 0.8 s blend, and InOutSine is at one half there
    // Halfway from (0, 10, 10) to (20, 30, 10); the lens is halfway too, from 40 to 80 degrees.
    EXPECT_NEAR(glm::distance(cameraPosition(), glm::vec3(10, 20, 10)), 0.0f, 1e-3f);
    EXPECT_NEAR(camera->fieldOfView, 60.0f, 1e-3f);

    Frames(24);
    EXPECT_FALSE(brain->isBlending());
    EXPECT_NEAR(glm::distance(cameraPosition(), glm::vec3(20, 30, 10)), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 80.0f);
}

TEST_F(CameraBrainTest, TheMainCameraShowsTheLiveShotsHeightsAndBothDuringABlend) {
    VirtualCamera& upper = Shot("upper", {0, 30, 10}, 50.0f, 10);
    upper.visibleHeights = {-1.0f, 100.0f};
    VirtualCamera& lower = Shot("lower", {0, -5, 10}, 50.0f, 0);
    lower.visibleHeights = {-100.0f, -1.5f};
    Frame();
    EXPECT_EQ(camera->visibleHeights, upper.visibleHeights);

    lower.priority = 20;
    Frames(10);
    ASSERT_TRUE(brain->isBlending());
    // The union of the two bands: the lower of -1 and -100, and the higher of 100 and -1.5. What
    // either shot shows therefore stays visible for the whole blend.
    EXPECT_EQ(camera->visibleHeights, (HeightBand{-100.0f, 100.0f}));
    Frames(50);
    ASSERT_FALSE(brain->isBlending());
    EXPECT_EQ(camera->visibleHeights, lower.visibleHeights);
}

TEST_F(CameraBrainTest, AnInterruptedBlendStartsFromTheViewOfThatMoment) {
    VirtualCamera& a = Shot("a", {0, 0, 0}, 60.0f, 10);
    VirtualCamera& b = Shot("b", {10, 0, 0}, 60.0f, 0);
    Frame();
    b.priority = 20;
    Frame();
    Frames(12);  // a quarter of the way in time, somewhat less in space (eased)
    const glm::vec3 midway = cameraPosition();
    // At a quarter of the time InOutSine gives (1 - cos 45°) / 2, about 0.146, so x is near 1.5.
    // The two asserts make sure the blend is really interrupted on its way.
    ASSERT_GT(midway.x, 0.5f);
    ASSERT_LT(midway.x, 5.0f);

    b.priority = 0;  // back to a
    Frame();
    EXPECT_EQ(brain->liveCamera(), &a);
    EXPECT_NEAR(glm::distance(cameraPosition(), midway), 0.0f, 1e-4f) << "no jump when a blend is interrupted";
    // A whole blend counted from the interruption, so the camera has arrived at a.
    Frames(48);
    EXPECT_NEAR(glm::distance(cameraPosition(), glm::vec3(0)), 0.0f, 1e-4f);
}

TEST_F(CameraBrainTest, AmongEqualPrioritiesTheLatestEnabledOrRaisedWins) {
    VirtualCamera& a = Shot("a", {1, 0, 0}, 60.0f, 10);
    VirtualCamera& b = Shot("b", {2, 0, 0}, 60.0f, 10);
    brain->blendDuration = 0.0f;  // cuts
    Frame();
    EXPECT_EQ(brain->liveCamera(), &b);
    // The value stays 10; the call itself puts a ahead of b among equals.
    a.SetPriority(10);
    Frame();
    EXPECT_EQ(brain->liveCamera(), &a);
    EXPECT_EQ(cameraPosition(), glm::vec3(1, 0, 0));
    a.gameObject().SetActive(false);
    Frame();
    EXPECT_EQ(brain->liveCamera(), &b);
    b.gameObject().SetActive(false);
    Frame();  // no shot at all: the camera stays put
    EXPECT_EQ(cameraPosition(), glm::vec3(2, 0, 0));
}

TEST_F(CameraBrainTest, FollowKeepsTheOffsetLooksAtItsTargetAndDampingLags) {
    GameObject& player = scene().CreateObject("player");
    VirtualCamera& shot = FollowShot(player);
    Frame();
    EXPECT_NEAR(glm::distance(cameraPosition(), glm::vec3(0, 8, 6)), 0.0f, 1e-5f);
    const glm::vec3 toPlayer = glm::normalize(glm::vec3(0, -8, -6));
    EXPECT_NEAR(glm::dot(camera->transform().forward(), toPlayer), 1.0f, 1e-5f);

    shot.positionDamping = 0.5f;
    player.transform().SetPosition({10, 0, 0});
    Frame();
    // Covering 95 % in 0.5 s means roughly a tenth per frame, so the 10 m jump moves the camera
    // about 1 m at first.
    EXPECT_GT(cameraPosition().x, 0.0f);
    EXPECT_LT(cameraPosition().x, 2.0f);  // lagging behind
    Seconds(0.5);
    EXPECT_NEAR(cameraPosition().x, 10.0f, 0.6f);  // about 95 % of the way after the damping time
    // The aim is taken from where the lagging camera stands, so it points at the player even while
    // the position is still catching up.
    EXPECT_NEAR(glm::dot(camera->transform().forward(), glm::normalize(player.transform().position() - cameraPosition())), 1.0f, 1e-4f);

    // A look-at offset aims past the target: it turns the view, not where the camera stands.
    shot.positionDamping = 0.0f;
    shot.lookAtOffset = {0, 0, -4};
    Frame();
    EXPECT_NEAR(glm::distance(cameraPosition(), glm::vec3(10, 8, 6)), 0.0f, 1e-4f);
    // The camera stands at (10, 8, 6) and the point looked at is (10, 0, -4), which gives the
    // direction (0, -8, -10).
    EXPECT_NEAR(glm::dot(camera->transform().forward(), glm::normalize(glm::vec3(0, -8, -10))), 1.0f, 1e-5f);
}

// Straight down from 10 m with a 90 degree lens on a 1:2 screen: the view is 10 m wide and 20 m
// tall on the ground.
struct FramingCase {
    const char* name;
    float targetX;
    float fov;
    // The area's limits along world x: x holds the left one, y the right one.
    glm::vec2 areaX;
    float maxShift;
    float cameraX;
};

TEST_F(CameraBrainTest, FramingSlidesAShotInwardSoItsViewStaysOverTheArea) {
    // At 90 degrees the view reaches 5 m to either side. Over x = 18 its side is at 23, 3 m past
    // the area's edge at 20, so the camera slides to 15; with a cap of 2 it stops at 16. At 120
    // degrees the half width is about 8.66 m, which gives 11.34.
    const FramingCase cases[] = {
        {"in the middle: no slide", 0.0f, 90.0f, {-20, 20}, 10.0f, 0.0f},
        {"near the edge: in until the view's side meets it", 18.0f, 90.0f, {-20, 20}, 10.0f, 15.0f},
        {"the slide is capped", 18.0f, 90.0f, {-20, 20}, 2.0f, 16.0f},
        {"a wider lens slides further", 18.0f, 120.0f, {-20, 20}, 10.0f, 20.0f - 10.0f * std::sqrt(3.0f) * 0.5f},
        {"an area narrower than the view: centred", 3.0f, 90.0f, {-4, 4}, 10.0f, 0.0f},
        {"left edge", -19.0f, 90.0f, {-20, 20}, 10.0f, -15.0f},
    };
    camera->SetViewport(500, 1000);
    GameObject& target = scene().CreateObject("target");
    VirtualCamera& shot = Shot("framed", {0, 10, 0}, 90.0f, 10);
    shot.transform().SetEulerAngles({-90, 0, 0});
    shot.follow = &target.transform();
    shot.followOffset = {0, 10, 0};
    shot.framing.enabled = true;
    shot.framing.height = 0.0f;
    for (const FramingCase& c : cases) {
        shot.fieldOfView = c.fov;
        // The rectangle's second coordinate is world z. Its 30 m either way exceed the view's
        // reach of 10 m, or about 17.3 m with the wide lens, so z needs no slide.
        shot.framing.area = GroundRect{{c.areaX.x, -30.0f}, {c.areaX.y, 30.0f}};
        shot.framing.maxShift = {c.maxShift, c.maxShift};
        target.transform().SetPosition({c.targetX, 0, 0});
        Frame();
        EXPECT_NEAR(cameraPosition().x, c.cameraX, 1e-3f) << c.name;
        EXPECT_NEAR(cameraPosition().z, 0.0f, 1e-4f) << c.name << ": nothing to slide along z";
    }
}

TEST_F(CameraBrainTest, FramingSlidesTheLookAtPointWithTheShotSoTheViewKeepsItsAngle) {
    GameObject& player = scene().CreateObject("player");
    VirtualCamera& shot = FollowShot(player);
    shot.framing = GroundFraming{true, GroundRect{{-10, -50}, {10, 50}}, 0.0f, {4, 4}};
    Frame();
    const glm::vec3 forward = camera->transform().forward();
    player.transform().SetPosition({9, 0, 0});
    Frames(2);
    // Without framing x would be 9, and the cap of 4 m allows no less than 5.
    EXPECT_LT(cameraPosition().x, 8.0f);  // slid in
    EXPECT_GT(cameraPosition().x, 5.0f - 1e-4f);
    // Had the camera slid alone, with its aim left on the player, the view would have turned
    // sideways.
    EXPECT_NEAR(glm::dot(camera->transform().forward(), forward), 1.0f, 1e-5f);
}

TEST_F(CameraBrainTest, BlendsStandStillAtTimeScaleZero) {
    Shot("a", {0, 0, 0}, 60.0f, 10);
    VirtualCamera& b = Shot("b", {10, 0, 0}, 60.0f, 0);
    Frame();
    b.priority = 20;
    Frames(10);
    const glm::vec3 paused = cameraPosition();
    Time::SetTimeScale(0.0f);
    Frames(30);
    EXPECT_EQ(cameraPosition(), paused);
    Time::SetTimeScale(1.0f);
    // The blend goes on from where it stopped; a full second is more than the whole blend needs.
    Frames(60);
    EXPECT_NEAR(cameraPosition().x, 10.0f, 1e-4f);
}

}  // namespace
