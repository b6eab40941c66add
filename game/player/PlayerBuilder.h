#pragma once
// Builds the player character the way the game uses it (the tests build it with this too):
//
//   PlayerRoot           NavMeshAgent (walk to a spot), carries the motion
//     Character          PlayerController, CharacterAnimator, BoingScale (the upgrade pulse),
//                        capsule collider + kinematic body, tag "Player"; the low-poly model
//                        (body, head, arms, legs)
//       StackAnchor      behind the back: where the carried column stands
//       CameraFollowPoint  the point the follow camera tracks (it follows only part of the
//                          runner's slide: its local x is minus the slide times HorizontalDamping)
//   PlayerCam            VirtualCamera following CameraFollowPoint (priority from the settings)
//
// `settings` must outlive the scene. The controller's Awake runs at the end of the build
// (or of the caller's open build scope).
#include <glm/glm.hpp>

#include "platform/core/Prefab.h"

namespace engine {
class GameObject;
class Scene;
class Transform;
class NavMeshAgent;
class VirtualCamera;
}  // namespace engine
class PlayerController;
class CharacterAnimator;
struct PlayerSettings;
struct CharacterUpgradeSettings;

struct PlayerRig {
    engine::GameObject* root = nullptr;
    engine::GameObject* character = nullptr;
    engine::Transform* stackAnchor = nullptr;
    engine::Transform* cameraFollowPoint = nullptr;
    PlayerController* controller = nullptr;
    CharacterAnimator* animator = nullptr;
    engine::NavMeshAgent* agent = nullptr;
    engine::VirtualCamera* camera = nullptr;
};

struct PlayerPlacement {
    glm::vec3 position{0.0f};
    float heading = 0.0f;  // degrees, clockwise seen from above (the root's yaw is minus this)
};

// `upgrades` and `settings` must outlive the scene. `pointText` is the upgrade text template
// (may be empty: UpgradeTextSpawn then reports it).
PlayerRig BuildPlayer(engine::Scene& scene, const PlayerSettings& settings, const CharacterUpgradeSettings& upgrades,
                      const PlayerPlacement& placement, const engine::Prefab& pointText = {});
