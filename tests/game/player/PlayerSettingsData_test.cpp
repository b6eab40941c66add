/*
 * Loads player settings from a folder and checks what comes back, once against the real data
 * folder and otherwise against small folders written for the test. SettingsFolder writes both JSON
 * files before the load and deletes them when it goes out of scope, so each load must happen while
 * its folder object is alive.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "game/player/PlayerSettingsData.h"
#include "platform/data/DataReader.h"

namespace {

namespace fs = std::filesystem;

// An unset or empty variable falls back to "data", which is relative, so the result then depends
// on the working directory.
fs::path DataDir() {
    const char* dir = std::getenv("SINKHOLE_DATA");
    return dir && *dir ? dir : "data";
}

// A data folder with the given controls.json and camera.json.
class SettingsFolder {
public:
    // The name varies only by process id, so two of these alive at once would share one directory
    // and the first destroyed would delete the other's files. Keep one per scope.
    SettingsFolder(const std::string& controls, const std::string& camera)
        : dir_(fs::temp_directory_path() / ("sinkhole_player_" + std::to_string(::getpid()))) {
        fs::create_directories(dir_);
        Write("controls.json", controls);
        Write("camera.json", camera);
    }
    ~SettingsFolder() { fs::remove_all(dir_); }
    const fs::path& dir() const { return dir_; }

private:
    void Write(const char* name, const std::string& text) {
        std::FILE* f = std::fopen((dir_ / name).c_str(), "w");
        std::fputs(text.c_str(), f);
        std::fclose(f);
    }
    fs::path dir_;
};

TEST(PlayerSettingsData, TheGameFilesChooseJoystickWithPressMove) {
    const PlayerSettings s = LoadPlayerSettings(DataDir());
    EXPECT_EQ(s.controlType, PlayerController::Controls::joystick);
    EXPECT_EQ(s.moveSelect, PlayerController::Move::PressMove);
    // A lower bound rather than an exact value leaves the data free to be tuned; 0 is refused by
    // the loader, as the bad-value cases below show.
    EXPECT_GE(s.control.SmoothStop, 1.0f);
}

TEST(PlayerSettingsData, EmptyFilesGiveTheStartValues) {
    SettingsFolder folder("{}", "{}");
    const PlayerSettings s = LoadPlayerSettings(folder.dir());
    EXPECT_EQ(s.controlType, PlayerController::Controls::joystick);
    EXPECT_EQ(s.moveSelect, PlayerController::Move::PressMove);
    // Exact comparison works here because 30, 10, 0.5 and 5 all have exact float representations.
    EXPECT_EQ(s.control.SmoothStop, 30.0f);
    EXPECT_EQ(s.control.sensivity, 10.0f);
    EXPECT_EQ(s.camera.VerticalDamping, 0.5f);
    EXPECT_EQ(s.camera.VerticalDampingSpeed, 5.0f);
}

TEST(PlayerSettingsData, SchemeAndMoveModeComeFromTheFile) {
    // Both values differ from the start values checked above, so a loader that ignored the file
    // would fail here.
    SettingsFolder folder(R"({"controlType": "swing", "moveSelect": "AutoMove"})", "{}");
    const PlayerSettings s = LoadPlayerSettings(folder.dir());
    EXPECT_EQ(s.controlType, PlayerController::Controls::swing);
    EXPECT_EQ(s.moveSelect, PlayerController::Move::AutoMove);
}

TEST(PlayerSettingsData, BadValuesNameTheFileAndTheField) {
    struct Case {
        std::string controls, camera;
        const char* file;
        const char* field;
    } cases[] = {
        {R"({"controlType": "joypad"})", "{}", "controls.json", "controlType"},
        {R"({"moveSelect": "Sometimes"})", "{}", "controls.json", "moveSelect"},
        {R"({"controlSettings": {"SmoothStop": 0}})", "{}", "controls.json", "controlSettings.SmoothStop"},
        {R"({"controlSettings": {"sensivity": 11}})", "{}", "controls.json", "controlSettings.sensivity"},
        {R"({"controlSettings": {"smoothStop": 30}})", "{}", "controls.json", "controlSettings.smoothStop"},
        {"{}", R"({"CameraSettings": {"HorizontalDamping": 1.5}})", "camera.json", "CameraSettings.HorizontalDamping"},
        {"{}", R"({"followCamera": {"offset": [0, 1]}})", "camera.json", "followCamera.offset"},
        {"{}", R"({"followCamera": {"lookAtOffset": "ahead"}})", "camera.json", "followCamera.lookAtOffset"},
    };
    // The rows cover unknown names, numbers out of range (sensivity starts at 10 and 11 is
    // refused), a key differing only in case, a vector with two numbers and text in place of a
    // vector.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        SettingsFolder folder(c.controls, c.camera);
        try {
            LoadPlayerSettings(folder.dir());
            // Reached only if the load did not throw. It records a failure without leaving the
            // loop, so the remaining rows still run.
            ADD_FAILURE() << "no error";
        } catch (const engine::DataError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(c.file), std::string::npos) << message;
            EXPECT_NE(message.find(c.field), std::string::npos) << message;
        }
    }
}

}  // namespace
