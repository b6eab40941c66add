#pragma once
// The two tuning assets of the player controller, read from data/controls.json and
// data/camera.json (see PlayerSettingsData.h).

// Control feel.
struct controlSettings {
    float SmoothStop = 30.0f;        // 1..100: glide deceleration (speed units / s), stop-blend divisor
    float controlSensivity = 10.0f;  // 0..10: runner lateral speed per pixel of pointer movement
    float HorizontalBounding = 10.0f;  // 0..10: runner range left and right of the start x
    float swingSensivity = 10.0f;    // 0..10: swing scale of the summed drag; also bounds it
    float turnSmooth = 5.0f;         // swing tilt speed, degrees / s
    float maxTurnAngle = 5.0f;       // swing largest tilt, degrees
    float sensivity = 10.0f;         // 1..10: joystick turn speed, hundreds of degrees / s
};

// The follow point's tuning.
struct CameraSettings {
    float HorizontalDamping = 0.5f;     // 0..1: runner / swing: follow point x = -character x * this
    float VerticalDamping = 0.5f;       // 0..1: press-move: the point moves back 2.5 x this while held
    float VerticalDampingSpeed = 5.0f;  // 0..10: fraction per second of the remaining distance
};
