/*
 * Binds a camera to its scene's RenderWorld and hands its transform, lens and viewport to
 * camera_math, building the matrices afresh on each call so that they follow the object with no
 * cached copy to refresh.
 */
#include "platform/render/Camera.h"

#include <stdexcept>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/RenderWorld.h"

namespace engine {

Camera* Camera::main() {
    Scene* scene = Engine::Current().activeScene();
    return scene ? MainOf(*scene) : nullptr;
}

// The scene's RenderWorld picks the main camera; a scene that has none answers nullptr.
Camera* Camera::MainOf(Scene& scene) {
    RenderWorld* world = scene.FindSystem<RenderWorld>();
    return world ? world->mainCamera() : nullptr;
}

void Camera::SetViewport(float widthPixels, float heightPixels) {
    // A negated test, so that NaN, for which > is false, is refused as well. The viewport set
    // before stays when this throws.
    if (!(widthPixels > 0.0f && heightPixels > 0.0f))
        throw std::invalid_argument("Camera::SetViewport: width and height must be positive (got " +
                                    std::to_string(widthPixels) + " x " + std::to_string(heightPixels) + ")");
    viewport_ = Viewport{widthPixels, heightPixels};
}

CameraPose Camera::pose() const {
    return CameraPose{transform().position(), transform().rotation(), fieldOfView};
}

glm::mat4 Camera::viewMatrix() const { return camera_math::View(transform().position(), transform().rotation()); }

// Throws through camera_math::Projection when a lens field is out of range, say nearClipPlane set
// to 0; the screen conversions below pass that on.
glm::mat4 Camera::projectionMatrix() const {
    return camera_math::Projection(fieldOfView, viewport_.aspect(), nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToScreen(const glm::vec3& world) const {
    return camera_math::WorldToScreen(viewMatrix(), projectionMatrix(), viewport_, world);
}

glm::vec3 Camera::ScreenToWorld(const glm::vec3& screen) const {
    return camera_math::ScreenToWorld(viewMatrix(), projectionMatrix(), viewport_, screen);
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    return camera_math::ScreenPointToRay(viewMatrix(), projectionMatrix(), viewport_, screen);
}

void Camera::OnEnable() { RenderWorld::Of(scene()).Add(*this); }
void Camera::OnDisable() { RenderWorld::Of(scene()).Remove(*this); }

}  // namespace engine
