// Virtual cameras and the brain that drives the main camera: pure logic on the fixture's frames.
#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraBrain.h"
#include "platform/render/VirtualCamera.h"

namespace {

using namespace engine;

class CameraBrainTest : public testing_support::EngineFixture {
protected:
    CameraBrainTest() {
        GameObject& object = scene().CreateObject("Main Camera");
        object.tag = "MainCamera";
        camera = &object.AddComponent<Camera>();
        brain = &object.AddComponent<CameraBrain>();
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

    glm::vec3 cameraPosition() const { return camera->transform().position(); }

    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
};

TEST_F(CameraBrainTest, PrioritySwitchBlendsThroughTheMidpoint) {
    VirtualCamera& character = Shot("character", {0, 10, 10}, 40.0f, 10);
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
    EXPECT_NEAR(glm::distance(cameraPosition(), glm::vec3(10, 20, 10)), 0.0f, 1e-3f);
    EXPECT_NEAR(camera->fieldOfView, 60.0f, 1e-3f);

    Frames(24);
    EXPECT_FALSE(brain->isBlending());
    EXPECT_NEAR(glm::distance(cameraPosition(), glm::vec3(20, 30, 10)), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 80.0f);
}

TEST_F(CameraBrainTest, AnInterruptedBlendStartsFromTheViewOfThatMoment) {
    VirtualCamera& a = Shot("a", {0, 0, 0}, 60.0f, 10);
    VirtualCamera& b = Shot("b", {10, 0, 0}, 60.0f, 0);
    Frame();
    b.priority = 20;
    Frame();
    Frames(12);  // a quarter of the way in time, somewhat less in space (eased)
    const glm::vec3 midway = cameraPosition();
    ASSERT_GT(midway.x, 0.5f);
    ASSERT_LT(midway.x, 5.0f);

    b.priority = 0;  // back to a
    Frame();
    EXPECT_EQ(brain->liveCamera(), &a);
    EXPECT_NEAR(glm::distance(cameraPosition(), midway), 0.0f, 1e-4f) << "no jump when a blend is interrupted";
    Frames(48);
    EXPECT_NEAR(glm::distance(cameraPosition(), glm::vec3(0)), 0.0f, 1e-4f);
}

TEST_F(CameraBrainTest, AmongEqualPrioritiesTheLatestEnabledOrRaisedWins) {
    VirtualCamera& a = Shot("a", {1, 0, 0}, 60.0f, 10);
    VirtualCamera& b = Shot("b", {2, 0, 0}, 60.0f, 10);
    brain->blendDuration = 0.0f;  // cuts
    Frame();
    EXPECT_EQ(brain->liveCamera(), &b);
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
    VirtualCamera& shot = Shot("follow", {0, 0, 0}, 50.0f, 10);
    shot.follow = &player.transform();
    shot.lookAt = &player.transform();
    shot.followOffset = {0, 8, 6};
    Frame();
    EXPECT_NEAR(glm::distance(cameraPosition(), glm::vec3(0, 8, 6)), 0.0f, 1e-5f);
    const glm::vec3 toPlayer = glm::normalize(glm::vec3(0, -8, -6));
    EXPECT_NEAR(glm::dot(camera->transform().forward(), toPlayer), 1.0f, 1e-5f);

    shot.positionDamping = 0.5f;
    player.transform().SetPosition({10, 0, 0});
    Frame();
    EXPECT_GT(cameraPosition().x, 0.0f);
    EXPECT_LT(cameraPosition().x, 2.0f);  // lagging behind
    Seconds(0.5);
    EXPECT_NEAR(cameraPosition().x, 10.0f, 0.6f);  // about 95 % of the way after the damping time
    EXPECT_NEAR(glm::dot(camera->transform().forward(), glm::normalize(player.transform().position() - cameraPosition())), 1.0f, 1e-4f);

    // A look-at offset aims past the target: it turns the view, not where the camera stands.
    shot.positionDamping = 0.0f;
    shot.lookAtOffset = {0, 0, -4};
    Frame();
    EXPECT_NEAR(glm::distance(cameraPosition(), glm::vec3(10, 8, 6)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(camera->transform().forward(), glm::normalize(glm::vec3(0, -8, -10))), 1.0f, 1e-5f);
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
    Frames(60);
    EXPECT_NEAR(cameraPosition().x, 10.0f, 1e-4f);
}

}  // namespace
