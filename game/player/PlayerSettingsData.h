#pragma once
// What the designers tune for the player character, read before anything starts:
//   data/controls.json  the control scheme, the move mode, controlSettings, the walk agent and
//                       the on-screen joystick (its reach and the steering dead zone)
//   data/camera.json    CameraSettings and the follow camera's shot
// A broken file throws engine::DataError naming the file, the field and what was expected;
// values outside their documented ranges are refused the same way.
#include <filesystem>
#include <glm/glm.hpp>

#include "game/player/ControlSettings.h"
#include "game/player/PlayerController.h"

// The path-finding agent that walks the character to a spot.
struct WalkAgentSettings {
    float speed = 4.0f;
    float acceleration = 12.0f;
    float radius = 0.4f;  // informative: the navigation mesh is built for this radius
};

// The follow camera: a virtual camera that follows `cameraFollowPoint` at `offset` (world) and
// looks down with a fixed pitch, so the character sits in the lower-middle third of the screen.
// In the joystick scheme it follows and looks at the character root instead: it stands at
// `offset` from the root and aims at the root + `lookAtOffset` (world; ahead is -z), so the
// character sits a little below the middle with the way ahead in view; `pitch` is then unused.
struct FollowCameraSettings {
    glm::vec3 followPointOffset{0.0f, 0.0f, 0.0f};  // cameraFollowPoint, local to the character
    glm::vec3 offset{0.0f, 14.0f, 9.0f};            // the camera from the follow point, world
    glm::vec3 lookAtOffset{0.0f, 0.0f, -2.0f};      // joystick: the aim point from the root, world
    float pitch = -52.0f;                           // degrees, negative looks down
    float fieldOfView = 55.0f;
    float positionDamping = 0.25f;
    int priority = 20;
};

// The on-screen joystick, in canvas units (1080x1920 reference): the ring's reach and the
// character's steering dead zone (SteeringDeadZone.h); and how long a new player may leave the
// screen untouched before the hand hint shows how to steer.
struct JoystickSettings {
    float radius = 150.0f;
    float deadZone = 24.0f;
    float hintAfterIdle = 4.0f;  // seconds
};

struct PlayerSettings {
    PlayerController::Controls controlType = PlayerController::Controls::joystick;
    PlayerController::Move moveSelect = PlayerController::Move::PressMove;
    controlSettings control;
    WalkAgentSettings agent;
    CameraSettings camera;
    FollowCameraSettings followCamera;
    JoystickSettings joystick;
};

// Reads controls.json and camera.json from `dataDir`.
PlayerSettings LoadPlayerSettings(const std::filesystem::path& dataDir);
