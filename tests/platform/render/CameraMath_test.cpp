// Screen/world conversions of the main camera: pure maths, no GL.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <stdexcept>

#include "support/EngineFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraMath.h"

namespace {

using namespace engine;

struct PoseCase {
    const char* name;
    glm::vec3 position;
    glm::vec3 lookAt;
    float fov;
    Viewport viewport;
};

const PoseCase kPoses[] = {
    {"straight ahead", {0, 0, 0}, {0, 0, -1}, 60.0f, {540, 960}},
    {"hole camera from above", {0, 20, 12}, {0, 0, -4}, 45.0f, {540, 960}},
    {"landscape, wide lens", {5, 3, -7}, {-2, 0, 9}, 90.0f, {1920, 1080}},
    {"narrow lens", {-3, 8, 2}, {0, 0, 0}, 20.0f, {1080, 2340}},
};

glm::quat RotationTowards(const glm::vec3& from, const glm::vec3& to) {
    return Transform::LookRotation(to - from);
}

TEST(CameraMath, WorldToScreenAndBackReturnsThePointForEveryPose) {
    const glm::vec3 points[] = {{0, 0, -5}, {1, 2, -3}, {-4, 0.5f, 1}, {0, 0, 0}, {3, -1, 6}};
    for (const PoseCase& c : kPoses) {
        const glm::quat rotation = RotationTowards(c.position, c.lookAt);
        const glm::mat4 view = camera_math::View(c.position, rotation);
        const glm::mat4 projection = camera_math::Projection(c.fov, c.viewport.aspect(), 0.3f, 1000.0f);
        for (const glm::vec3& p : points) {
            const glm::vec3 screen = camera_math::WorldToScreen(view, projection, c.viewport, p);
            const float depth = glm::dot(p - c.position, rotation * glm::vec3(0, 0, -1));
            if (depth <= 0.3f) continue;  // behind the camera: no round trip to check
            EXPECT_NEAR(screen.z, depth, 1e-3f) << c.name;
            const glm::vec3 back = camera_math::ScreenToWorld(view, projection, c.viewport, screen);
            EXPECT_NEAR(glm::distance(back, p), 0.0f, 1e-3f) << c.name;
            // The ray through the pixel passes through the point.
            const Ray ray = camera_math::ScreenPointToRay(view, projection, c.viewport, glm::vec2(screen));
            EXPECT_NEAR(glm::length(glm::cross(p - ray.origin, ray.direction)), 0.0f, 1e-3f) << c.name;
            EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        }
    }
}

TEST(CameraMath, ScreenSpaceIsPixelsFromTheBottomLeft) {
    const Viewport viewport{540, 960};
    const glm::mat4 view = camera_math::View({0, 0, 0}, glm::quat(1, 0, 0, 0));
    const glm::mat4 projection = camera_math::Projection(60.0f, viewport.aspect(), 0.3f, 100.0f);
    // Straight ahead: the centre. At the top of the vertical field of view: the top edge.
    const glm::vec3 centre = camera_math::WorldToScreen(view, projection, viewport, {0, 0, -10});
    EXPECT_NEAR(centre.x, 270.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 480.0f, 1e-3f);
    const float top = 10.0f * std::tan(glm::radians(30.0f));
    EXPECT_NEAR(camera_math::WorldToScreen(view, projection, viewport, {0, top, -10}).y, 960.0f, 1e-2f);
    EXPECT_NEAR(camera_math::WorldToScreen(view, projection, viewport, {0, -top, -10}).y, 0.0f, 1e-2f);
    // +x in world is to the right for a camera looking down -z.
    EXPECT_GT(camera_math::WorldToScreen(view, projection, viewport, {1, 0, -10}).x, 270.0f);
}

TEST(CameraMath, BadLensValuesAreRefused) {
    EXPECT_THROW(camera_math::Projection(0.0f, 1.0f, 0.3f, 100.0f), std::invalid_argument);
    EXPECT_THROW(camera_math::Projection(180.0f, 1.0f, 0.3f, 100.0f), std::invalid_argument);
    EXPECT_THROW(camera_math::Projection(60.0f, 1.0f, 0.0f, 100.0f), std::invalid_argument);
    EXPECT_THROW(camera_math::Projection(60.0f, 1.0f, 5.0f, 5.0f), std::invalid_argument);
    EXPECT_THROW(camera_math::Projection(60.0f, 0.0f, 0.3f, 100.0f), std::invalid_argument);
}

class CameraComponent : public testing_support::EngineFixture {};

TEST(CameraMath, ViewOnGroundIsWhereTheCornerRaysMeetTheGround) {
    // Straight down from 10 m over (3, 10, -2) with a 90 degree lens at 1:2: 5 m either side, 10 m
    // up and down the screen (the screen's top is world -z).
    const CameraPose down{{3, 12, -2}, Transform::EulerToQuat({-90, 0, 0}), 90.0f};
    const GroundRect seen = camera_math::ViewOnGround(down, 0.5f, 2.0f);
    EXPECT_NEAR(seen.min.x, -2.0f, 1e-4f);
    EXPECT_NEAR(seen.max.x, 8.0f, 1e-4f);
    EXPECT_NEAR(seen.min.y, -12.0f, 1e-4f);
    EXPECT_NEAR(seen.max.y, 8.0f, 1e-4f);

    // Tilted so the top corners look above the horizon: the view reaches far out that way but
    // stays finite; the near edge is where the bottom rays land.
    const CameraPose tilted{{0, 10, 0}, Transform::EulerToQuat({-20, 0, 0}), 60.0f};
    const GroundRect far = camera_math::ViewOnGround(tilted, 0.5625f, 0.0f);
    EXPECT_LT(far.min.y, -400.0f);
    EXPECT_TRUE(std::isfinite(far.min.y) && std::isfinite(far.min.x) && std::isfinite(far.max.x));
    EXPECT_NEAR(far.max.y, -10.0f / std::tan(glm::radians(50.0f)), 1e-3f);
}

TEST_F(CameraComponent, MainCameraPrefersTheTaggedOneAndFollowsItsTransform) {
    GameObject& first = scene().CreateObject("UI camera");
    first.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), first.GetComponent<Camera>());

    GameObject& tagged = scene().CreateObject("Main Camera");
    tagged.tag = "MainCamera";
    Camera& main = tagged.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), &main);

    tagged.transform().SetPosition({0, 10, 0});
    tagged.transform().LookAt({0, 0, 0}, {0, 0, -1});
    main.SetViewport(100, 200);
    const glm::vec3 screen = main.WorldToScreen({0, 0, 0});
    EXPECT_NEAR(screen.x, 50.0f, 1e-3f);
    EXPECT_NEAR(screen.y, 100.0f, 1e-3f);
    EXPECT_NEAR(screen.z, 10.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(main.ScreenToWorld({50, 100, 10}), glm::vec3(0)), 0.0f, 1e-4f);

    tagged.SetActive(false);
    EXPECT_EQ(Camera::main(), first.GetComponent<Camera>());
    EXPECT_THROW(main.SetViewport(0, 10), std::invalid_argument);
}

}  // namespace
