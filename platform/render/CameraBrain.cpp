#include "platform/render/CameraBrain.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/VirtualCamera.h"

namespace engine {

namespace {
CameraPose Mix(const CameraPose& a, const CameraPose& b, float t) {
    return CameraPose{glm::mix(a.position, b.position, t), glm::slerp(a.rotation, b.rotation, t),
                      a.fieldOfView + (b.fieldOfView - a.fieldOfView) * t};
}
}  // namespace

VirtualCamera* CameraBrain::liveCamera() const { return live_.get(); }

float CameraBrain::blendProgress() const {
    if (!blending_ || blendDuration <= 0.0f) return 1.0f;
    // Frame times summed in floats fall a hair short of a whole duration: count that as done.
    const float t = blendElapsed_ / blendDuration;
    return t > 1.0f - 1e-5f ? 1.0f : std::max(t, 0.0f);
}

void CameraBrain::LateUpdate() { Step(Time::deltaTime()); }

void CameraBrain::Step(float deltaTime) {
    RenderWorld& world = RenderWorld::Of(scene());
    // Every shot moves each frame, so one that goes live is already where its target is.
    const Camera* camera = gameObject().GetComponent<Camera>();
    for (VirtualCamera* shot : world.virtualCameras()) {
        if (!shot->isActiveAndEnabled()) continue;
        if (camera) shot->viewAspect = camera->viewport().aspect();
        shot->UpdatePose(deltaTime);
    }

    VirtualCamera* next = world.liveVirtualCamera();
    if (!next) return;
    if (!hasLive_) {
        hasLive_ = true;
        live_ = next;
        Apply(next->CurrentPose(), next->visibleHeights);
        return;
    }
    if (next != live_.get()) {
        // A blend that is interrupted starts again from the view as it is now; otherwise the
        // outgoing shot keeps moving while the view leaves it.
        outgoing_ = blending_ ? Ref<VirtualCamera>() : live_;
        blendFrom_ = lastPose_;
        bandFrom_ = lastBand_;
        blendElapsed_ = 0.0f;
        blending_ = blendDuration > 0.0f;
        live_ = next;
    } else if (blending_) {
        blendElapsed_ += std::max(deltaTime, 0.0f);
    }

    const CameraPose target = next->CurrentPose();
    if (!blending_) {
        Apply(target, next->visibleHeights);
        return;
    }
    if (VirtualCamera* from = outgoing_.get(); from && from->isActiveAndEnabled()) blendFrom_ = from->CurrentPose();
    const float t = blendProgress();
    Apply(Mix(blendFrom_, target, Evaluate(blendEase, t)), bandFrom_.Union(next->visibleHeights));
    if (t >= 1.0f) {
        blending_ = false;
        outgoing_.reset();
    }
}

void CameraBrain::Apply(const CameraPose& pose, const HeightBand& band) {
    lastPose_ = pose;
    lastBand_ = band;
    transform().SetPosition(pose.position);
    transform().SetRotation(pose.rotation);
    if (Camera* camera = gameObject().GetComponent<Camera>()) {
        camera->fieldOfView = pose.fieldOfView;
        camera->visibleHeights = band;
    }
}

}  // namespace engine
