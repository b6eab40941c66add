#pragma once
// Put on the main camera's object: every frame, in its LateUpdate, the live virtual camera (see
// VirtualCamera.h) drives this object's position, rotation and its Camera's field of view and
// visible heights (during a blend, the heights of both shots). Each shot is told the Camera's
// viewport shape first (its framing needs it).
//
// When the live camera changes, the brain blends from where the view was to the new shot over
// `blendDuration` seconds of scaled time with `blendEase` (position lerp, rotation slerp, field
// of view lerp); the outgoing shot keeps moving during the blend. The frame that sees the change
// still shows the old view; the blend's clock runs from the next frame on. A change during a blend starts
// a new blend from the view at that moment. With no virtual camera active the camera is left
// where it is. At time scale 0 blends and damping stand still.
//
// Put the brain on an object created after the objects that move the shots' targets in their
// LateUpdate, or move targets in Update (the usual case), so the view never lags a frame.
#include "platform/core/Component.h"
#include "platform/core/Easing.h"
#include "platform/core/Object.h"
#include "platform/render/CameraMath.h"

namespace engine {

class Camera;
class VirtualCamera;

class CameraBrain : public Component {
public:
    float blendDuration = 0.8f;    // seconds; 0 cuts
    Ease blendEase = Ease::InOutSine;

    void LateUpdate() override;
    // One brain step of `deltaTime` seconds (LateUpdate calls it with Time::deltaTime()).
    void Step(float deltaTime);

    VirtualCamera* liveCamera() const;
    bool isBlending() const { return blending_; }
    // 0..1 through the running blend (1 when not blending).
    float blendProgress() const;

private:
    void Apply(const CameraPose& pose, const HeightBand& band);
    Ref<VirtualCamera> live_;
    Ref<VirtualCamera> outgoing_;  // null when blending from a snapshot
    CameraPose blendFrom_;
    CameraPose lastPose_;
    HeightBand lastBand_, bandFrom_;  // the band applied last, and the one a blend started from
    float blendElapsed_ = 0.0f;
    bool blending_ = false;
    bool hasLive_ = false;
};

}  // namespace engine
