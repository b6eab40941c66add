#pragma once
// A shot the main camera can take: where to stand, where to look, which lens.
//
// Every frame the CameraBrain asks each active, enabled virtual camera for its pose:
// - position: with `follow` set, follow's position + `followOffset` (a world offset), eased
//   towards with `positionDamping`; without, the object's own position;
// - rotation: with `lookAt` set, turned towards its position + `lookAtOffset` (a world offset:
//   the shot aims past the target, which then sits off the screen's centre); without, the
//   object's own rotation;
// - field of view: `fieldOfView`.
// A virtual camera that follows or looks writes the pose into its own transform, so the object
// shows where the shot is.
//
// Framing keeps a following shot over an area of ground (a platform): before damping, the
// follow target and the look-at point slide together, by at most `maxShift` along x and along z,
// so that what the view shows of the plane y = `height` stays inside the area; a view wider
// than the area is centred on it. The view's extent comes from the shot's current rotation, its
// field of view and `viewAspect`, so a lens that widens slides the shot further in.
//
// The live camera is the one with the highest `priority`; among equals the one enabled (or
// raised) most recently. Changing `priority` takes effect on the next brain update.
#include <cstdint>
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/render/CameraMath.h"

namespace engine {

// The area of ground a following shot keeps its view over (see above).
struct GroundFraming {
    bool enabled = false;
    GroundRect area;              // world x, z
    float height = 0.0f;          // the ground's world height
    glm::vec2 maxShift{0.0f};     // metres the shot may slide off its target along x and z
};

class VirtualCamera : public Component {
public:
    int priority = 10;
    Ref<Transform> follow;
    glm::vec3 followOffset{0.0f, 10.0f, 10.0f};
    Ref<Transform> lookAt;
    glm::vec3 lookAtOffset{0.0f};
    float fieldOfView = 60.0f;  // vertical, degrees
    // The world heights this shot shows (see HeightBand); during a blend the main camera shows
    // the band of both shots.
    HeightBand visibleHeights;
    // Seconds for the position to close most (about 95 %) of the gap to its follow target;
    // 0 follows exactly.
    float positionDamping = 0.0f;
    GroundFraming framing;
    // Width / height of the screen the shot is seen on; the camera brain sets it every step.
    float viewAspect = 9.0f / 16.0f;

    // Sets `priority` and counts as the most recent raise for ties.
    void SetPriority(int value);

    // Brain step: the pose for this frame after `deltaTime` seconds (damping uses it).
    CameraPose UpdatePose(float deltaTime);
    // The pose without moving anything (the last computed one, or the current transform).
    CameraPose CurrentPose() const;
    // Places the camera on its target at once (no damping), e.g. after a teleport.
    void SnapToTarget();

    uint64_t activationStamp() const { return activationStamp_; }

    // OnEnable / OnDisable register the camera with its scene's RenderWorld.
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderWorld;
    glm::vec3 TargetPosition() const;
    // How far framing slides a shot whose target is `target` this frame.
    glm::vec3 FramingShift(const glm::vec3& target) const;
    uint64_t activationStamp_ = 0;
    bool hasPose_ = false;
    int32_t worldSlot_ = -1;
};

}  // namespace engine
