#include "game/player/PlayerSettingsData.h"

#include <string>

#include "platform/data/DataReader.h"

namespace {

// A float field with a default, refused outside [low, high].
float Ranged(const engine::DataReader& object, std::string_view field, float fallback, float low, float high) {
    const float value = object.Float(field, fallback);
    if (value < low || value > high)
        object[field].Fail("a number from " + std::to_string(low) + " to " + std::to_string(high));
    return value;
}

PlayerController::Controls ReadScheme(const engine::DataReader& file) {
    const std::string name = file.String("controlType", "joystick");
    if (name == "runner") return PlayerController::Controls::runner;
    if (name == "joystick") return PlayerController::Controls::joystick;
    if (name == "swing") return PlayerController::Controls::swing;
    if (name == "none") return PlayerController::Controls::none;
    file["controlType"].Fail("one of runner, joystick, swing, none");
}

PlayerController::Move ReadMoveMode(const engine::DataReader& file) {
    const std::string name = file.String("moveSelect", "PressMove");
    if (name == "PressMove") return PlayerController::Move::PressMove;
    if (name == "AutoMove") return PlayerController::Move::AutoMove;
    file["moveSelect"].Fail("one of PressMove, AutoMove");
}

void ReadControls(const std::filesystem::path& path, PlayerSettings& out) {
    const engine::DataReader file = engine::DataReader::LoadFile(path);
    file.AllowOnlyFields({"controlType", "moveSelect", "controlSettings", "agent"});
    out.controlType = ReadScheme(file);
    out.moveSelect = ReadMoveMode(file);
    if (auto c = file.Optional("controlSettings")) {
        c->AllowOnlyFields({"SmoothStop", "controlSensivity", "HorizontalBounding", "swingSensivity", "turnSmooth",
                            "maxTurnAngle", "sensivity"});
        controlSettings& s = out.control;
        s.SmoothStop = Ranged(*c, "SmoothStop", s.SmoothStop, 1.0f, 100.0f);
        s.controlSensivity = Ranged(*c, "controlSensivity", s.controlSensivity, 0.0f, 10.0f);
        s.HorizontalBounding = Ranged(*c, "HorizontalBounding", s.HorizontalBounding, 0.0f, 10.0f);
        s.swingSensivity = Ranged(*c, "swingSensivity", s.swingSensivity, 0.0f, 10.0f);
        s.turnSmooth = Ranged(*c, "turnSmooth", s.turnSmooth, 0.0f, 100000.0f);
        s.maxTurnAngle = Ranged(*c, "maxTurnAngle", s.maxTurnAngle, 0.0f, 90.0f);
        s.sensivity = Ranged(*c, "sensivity", s.sensivity, 1.0f, 10.0f);
    }
    if (auto a = file.Optional("agent")) {
        a->AllowOnlyFields({"speed", "acceleration", "radius"});
        out.agent.speed = Ranged(*a, "speed", out.agent.speed, 0.1f, 100.0f);
        out.agent.acceleration = Ranged(*a, "acceleration", out.agent.acceleration, 0.0f, 1000.0f);
        out.agent.radius = Ranged(*a, "radius", out.agent.radius, 0.05f, 5.0f);
    }
}

void ReadCamera(const std::filesystem::path& path, PlayerSettings& out) {
    const engine::DataReader file = engine::DataReader::LoadFile(path);
    file.AllowOnlyFields({"CameraSettings", "followCamera"});
    if (auto c = file.Optional("CameraSettings")) {
        c->AllowOnlyFields({"HorizontalDamping", "VerticalDamping", "VerticalDampingSpeed"});
        CameraSettings& s = out.camera;
        s.HorizontalDamping = Ranged(*c, "HorizontalDamping", s.HorizontalDamping, 0.0f, 1.0f);
        s.VerticalDamping = Ranged(*c, "VerticalDamping", s.VerticalDamping, 0.0f, 1.0f);
        s.VerticalDampingSpeed = Ranged(*c, "VerticalDampingSpeed", s.VerticalDampingSpeed, 0.0f, 10.0f);
    }
    if (auto f = file.Optional("followCamera")) {
        f->AllowOnlyFields({"followPointOffset", "offset", "pitch", "fieldOfView", "positionDamping", "priority",
                            "joystickLooksAtRoot"});
        FollowCameraSettings& s = out.followCamera;
        s.followPointOffset = f->Vec3("followPointOffset", s.followPointOffset);
        s.offset = f->Vec3("offset", s.offset);
        s.pitch = Ranged(*f, "pitch", s.pitch, -90.0f, 90.0f);
        s.fieldOfView = Ranged(*f, "fieldOfView", s.fieldOfView, 10.0f, 120.0f);
        s.positionDamping = Ranged(*f, "positionDamping", s.positionDamping, 0.0f, 10.0f);
        s.priority = f->Int("priority", s.priority);
        s.joystickLooksAtRoot = f->Bool("joystickLooksAtRoot", s.joystickLooksAtRoot);
    }
}

}  // namespace

PlayerSettings LoadPlayerSettings(const std::filesystem::path& dataDir) {
    PlayerSettings settings;
    ReadControls(dataDir / "controls.json", settings);
    ReadCamera(dataDir / "camera.json", settings);
    return settings;
}
