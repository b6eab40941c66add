/*
 * Builds one PlayerSettings from two JSON files. The struct starts with the defaults from its
 * header, and the two readers then overwrite it in place, passing the current value as the
 * fallback for each optional number or vector, so a file needs to list only what it changes.
 * Optional sections are entered only when present. The control scheme and move mode are matched by
 * name before the numeric sections are read.
 */
#include "game/player/PlayerSettingsData.h"

#include <string>

#include "platform/data/DataReader.h"

namespace {

// The comparison is exact, case included. The result overwrites the struct's initial controlType,
// so for a file without the field it is the "joystick" here that decides, not the initializer in
// the header. Fail has to throw, because no return follows it.
PlayerController::Controls ReadScheme(const engine::DataReader& file) {
    const std::string name = file.String("controlType", "joystick");
    if (name == "runner") return PlayerController::Controls::runner;
    if (name == "joystick") return PlayerController::Controls::joystick;
    if (name == "swing") return PlayerController::Controls::swing;
    if (name == "none") return PlayerController::Controls::none;
    file["controlType"].Fail("one of runner, joystick, swing, none");
}

// Works as ReadScheme does, with PressMove as the choice when the field is absent.
PlayerController::Move ReadMoveMode(const engine::DataReader& file) {
    const std::string name = file.String("moveSelect", "PressMove");
    if (name == "PressMove") return PlayerController::Move::PressMove;
    if (name == "AutoMove") return PlayerController::Move::AutoMove;
    file["moveSelect"].Fail("one of PressMove, AutoMove");
}

void ReadControls(const std::filesystem::path& path, PlayerSettings& out) {
    const engine::DataReader file = engine::DataReader::LoadFile(path);
    // Lists the permitted keys before anything is read, so a misspelled key is reported instead of
    // silently leaving a default in force. A new setting must be added to this list as well as
    // read below.
    file.AllowOnlyFields({"controlType", "moveSelect", "controlSettings", "agent", "joystick"});
    out.controlType = ReadScheme(file);
    out.moveSelect = ReadMoveMode(file);
    if (auto c = file.Optional("controlSettings")) {
        c->AllowOnlyFields({"SmoothStop", "controlSensivity", "HorizontalBounding", "swingSensivity", "turnSmooth",
                            "maxTurnAngle", "sensivity"});
        // A reference, so the assignments below land in the caller's struct.
        controlSettings& s = out.control;
        s.SmoothStop = c->FloatInRange("SmoothStop", s.SmoothStop, 1.0f, 100.0f);
        s.controlSensivity = c->FloatInRange("controlSensivity", s.controlSensivity, 0.0f, 10.0f);
        s.HorizontalBounding = c->FloatInRange("HorizontalBounding", s.HorizontalBounding, 0.0f, 10.0f);
        s.swingSensivity = c->FloatInRange("swingSensivity", s.swingSensivity, 0.0f, 10.0f);
        s.turnSmooth = c->FloatInRange("turnSmooth", s.turnSmooth, 0.0f, 100000.0f);
        s.maxTurnAngle = c->FloatInRange("maxTurnAngle", s.maxTurnAngle, 0.0f, 90.0f);
        s.sensivity = c->FloatInRange("sensivity", s.sensivity, 1.0f, 10.0f);
    }
    if (auto a = file.Optional("agent")) {
        a->AllowOnlyFields({"speed", "acceleration", "radius"});
        out.agent.speed = a->FloatInRange("speed", out.agent.speed, 0.1f, 100.0f);
        out.agent.acceleration = a->FloatInRange("acceleration", out.agent.acceleration, 0.0f, 1000.0f);
        out.agent.radius = a->FloatInRange("radius", out.agent.radius, 0.05f, 5.0f);
    }
    if (auto j = file.Optional("joystick")) {
        j->AllowOnlyFields({"radius", "deadZone", "hintAfterIdle"});
        JoystickSettings& s = out.joystick;
        // Must be read before deadZone, whose upper limit is half of this value: a radius of 150
        // allows up to 75, a radius of 40 only up to 20.
        s.radius = j->FloatInRange("radius", s.radius, 40.0f, 400.0f);
        // At most half the reach: beyond that a drag to the ring's edge would barely steer.
        s.deadZone = j->FloatInRange("deadZone", s.deadZone, 0.0f, 0.5f * s.radius);
        s.hintAfterIdle = j->FloatInRange("hintAfterIdle", s.hintAfterIdle, 0.5f, 60.0f);
    }
}

void ReadCamera(const std::filesystem::path& path, PlayerSettings& out) {
    const engine::DataReader file = engine::DataReader::LoadFile(path);
    file.AllowOnlyFields({"CameraSettings", "followCamera"});
    if (auto c = file.Optional("CameraSettings")) {
        c->AllowOnlyFields({"HorizontalDamping", "VerticalDamping", "VerticalDampingSpeed"});
        CameraSettings& s = out.camera;
        s.HorizontalDamping = c->FloatInRange("HorizontalDamping", s.HorizontalDamping, 0.0f, 1.0f);
        s.VerticalDamping = c->FloatInRange("VerticalDamping", s.VerticalDamping, 0.0f, 1.0f);
        s.VerticalDampingSpeed = c->FloatInRange("VerticalDampingSpeed", s.VerticalDampingSpeed, 0.0f, 10.0f);
    }
    if (auto f = file.Optional("followCamera")) {
        f->AllowOnlyFields(
            {"followPointOffset", "offset", "lookAtOffset", "pitch", "fieldOfView", "positionDamping", "priority"});
        FollowCameraSettings& s = out.followCamera;
        s.followPointOffset = f->Vec3("followPointOffset", s.followPointOffset);
        s.offset = f->Vec3("offset", s.offset);
        s.lookAtOffset = f->Vec3("lookAtOffset", s.lookAtOffset);
        s.pitch = f->FloatInRange("pitch", s.pitch, -90.0f, 90.0f);
        s.fieldOfView = f->FloatInRange("fieldOfView", s.fieldOfView, 10.0f, 120.0f);
        s.positionDamping = f->FloatInRange("positionDamping", s.positionDamping, 0.0f, 10.0f);
        // Takes any integer, unlike the ranged numbers above.
        s.priority = f->Int("priority", s.priority);
    }
}

}  // namespace

// The readers fill separate parts of the struct, so their order decides only which file's error is
// reported first. An error in either leaves by exception, and no half-filled settings are
// returned.
PlayerSettings LoadPlayerSettings(const std::filesystem::path& dataDir) {
    PlayerSettings settings;
    ReadControls(dataDir / "controls.json", settings);
    ReadCamera(dataDir / "camera.json", settings);
    return settings;
}
