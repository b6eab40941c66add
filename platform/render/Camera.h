#pragma once
// The camera the scene is rendered from, at its object's transform (looking along forward(),
// -z), with a perspective lens.
//
// The main camera is the enabled camera on an active object tagged "MainCamera", or else the
// camera enabled first among those enabled now. The renderer sets its viewport to the drawable size before it
// draws each frame; headless runs keep the last size given (540 × 960 until one is).
//
// Screen points are in pixels of that viewport, origin bottom left (as Input reports the
// pointer), z = depth in world units in front of the camera.
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/render/CameraMath.h"

namespace engine {

class Scene;

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    glm::vec4 clearColour{0.55f, 0.78f, 0.95f, 1.0f};
    // World heights drawn (see HeightBand); the camera brain sets it from the live shot.
    HeightBand visibleHeights;

    // The main camera of the running engine's active scene, or nullptr.
    static Camera* main();
    // The main camera of `scene`, or nullptr.
    static Camera* MainOf(Scene& scene);

    const Viewport& viewport() const { return viewport_; }
    void SetViewport(float widthPixels, float heightPixels);  // both must be positive
    float pixelWidth() const { return viewport_.width; }
    float pixelHeight() const { return viewport_.height; }

    CameraPose pose() const;
    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix() const;

    glm::vec3 WorldToScreen(const glm::vec3& world) const;
    // `screen` = (x, y, depth in front of the camera).
    glm::vec3 ScreenToWorld(const glm::vec3& screen) const;
    Ray ScreenPointToRay(const glm::vec2& screen) const;

    // OnEnable / OnDisable register the camera with its scene's RenderWorld.
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderWorld;
    Viewport viewport_;
    int32_t worldSlot_ = -1;
};

}  // namespace engine
