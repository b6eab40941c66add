/*
 * Checks how screenshots are named, which folder they go to and what is reported when one cannot
 * be saved. The naming tests pass sizes and times straight to ScreenshotFileName. The folder tests
 * go through TakeSS or TakeScreenshot, with a capture sink that writes a line of text in place of
 * a picture. Their fixture points HOME into a temporary folder and fixes the clock and screen
 * size, so every shot in a test gets the same name. The environment, clock, folder, sink and
 * screen size outlive a single test, so the teardown has to put them back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "game/presentation/UtilScript.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScreenCapture.h"

namespace fs = std::filesystem;

TEST(ScreenshotName, ScreenSizeThenLocalTimeToTheMillisecond) {
    struct Case {
        int width, height;
        LocalDateTime when;
        const char* expected;
    };
    // Date and time parts are padded with zeros, the size is not: year 999 becomes 0999 and 5 ms
    // becomes 005, while a 1 by 1 screen stays 1x1.
    const Case cases[] = {
        {1080, 1920, {2026, 12, 23, 9, 5, 7, 42}, "1080x1920_2026-12-23_09-05-07.042.png"},
        {540, 960, {2027, 1, 2, 23, 59, 59, 999}, "540x960_2027-01-02_23-59-59.999.png"},
        {1, 1, {999, 3, 4, 0, 0, 0, 0}, "1x1_0999-03-04_00-00-00.000.png"},
        {720, 1280, {2026, 6, 30, 13, 0, 9, 5}, "720x1280_2026-06-30_13-00-09.005.png"},
    };
    for (const Case& c : cases) EXPECT_EQ(UtilScript::ScreenshotFileName(c.width, c.height, c.when), c.expected);

    EXPECT_THROW(UtilScript::ScreenshotFileName(0, 1920, {}), std::invalid_argument);
    // This and the next two lines each push one field just past its range: month 13, hour 24,
    // millisecond 1000.
    EXPECT_THROW(UtilScript::ScreenshotFileName(1080, 1920, {2026, 13, 1, 0, 0, 0, 0}), std::invalid_argument);
    EXPECT_THROW(UtilScript::ScreenshotFileName(1080, 1920, {2026, 1, 1, 24, 0, 0, 0}), std::invalid_argument);
    EXPECT_THROW(UtilScript::ScreenshotFileName(1080, 1920, {2026, 1, 1, 0, 0, 0, 1000}), std::invalid_argument);
}

TEST(ScreenshotName, NowIsAValidLocalTime) {
    const LocalDateTime now = LocalDateTime::Now();
    EXPECT_NO_THROW(UtilScript::ScreenshotFileName(10, 10, now));
    EXPECT_GE(now.year, 2024);
}

namespace {

// A capture that writes the path it was given into the file, so an overwrite shows.
class FakeCapture : public engine::ui::ScreenCapture {
public:
    // A failed open returns before count and paths change, so both cover successful shots only.
    // The error pointer may be null.
    bool SavePng(const std::string& path, std::string* error) override {
        std::ofstream out(path, std::ios::trunc);
        if (!out) {
            if (error) *error = "cannot write " + path;
            return false;
        }
        // The number tells shots apart when they land on the same path: the first writes "shot 1",
        // the next "shot 2".
        out << "shot " << ++count;
        paths.push_back(path);
        return true;
    }
    int count = 0;
    std::vector<std::string> paths;
};

// Sets environment variables for one test and puts them back after.
class Screenshots : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        root = fs::temp_directory_path() / ("sinkhole-shots-" + std::to_string(::getpid()));
        fs::remove_all(root);
        // Only home itself is made. Without a Pictures folder in it, the default folder starts out
        // as the one under .local/share.
        fs::create_directories(root / "home");
        for (const char* name : {"HOME", "XDG_PICTURES_DIR", "XDG_DATA_HOME"}) {
            const char* v = std::getenv(name);
            // nullopt records that a variable was not set, which differs from set but empty. The
            // value is copied because the pointer from getenv may not survive the setenv calls
            // below.
            saved.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
        }
        setenv("HOME", (root / "home").c_str(), 1);
        unsetenv("XDG_PICTURES_DIR");
        unsetenv("XDG_DATA_HOME");
        UtilScript::ssFolder.clear();
        UtilScript::clock = [] { return LocalDateTime{2026, 12, 23, 10, 11, 12, 7}; };
        engine::ui::Screen::SetSize(540, 960);
    }
    void TearDown() override {
        for (const auto& [name, value] : saved) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
        // The sink points at the capture member, so it is cleared before the fixture is destroyed.
        engine::ui::ScreenCapture::SetSink(nullptr);
        UtilScript::ssFolder.clear();
        UtilScript::clock = nullptr;
        engine::ui::Screen::Reset();
        fs::remove_all(root);
    }
    // A file that cannot be opened reads as an empty string.
    static std::string Read(const fs::path& p) {
        std::ifstream in(p);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path root;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
    FakeCapture capture;
};

}  // namespace

TEST_F(Screenshots, TheDefaultFolderIsPicturesThenTheDataFolderNeverTheWorkingOne) {
    // Each step adds a source that outranks the ones before it: .local/share under HOME, then
    // XDG_DATA_HOME, then an existing Pictures folder, then XDG_PICTURES_DIR. The last is used as
    // it stands, with no subfolder added.
    const fs::path home = root / "home";
    EXPECT_EQ(UtilScript::DefaultScreenshotFolder(), (home / ".local/share/sinkhole/screenshots").string());
    setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    EXPECT_EQ(UtilScript::DefaultScreenshotFolder(), (root / "data/sinkhole/screenshots").string());
    fs::create_directories(home / "Pictures");
    EXPECT_EQ(UtilScript::DefaultScreenshotFolder(), (home / "Pictures/Sinkhole").string());
    setenv("XDG_PICTURES_DIR", (root / "pics").c_str(), 1);
    EXPECT_EQ(UtilScript::DefaultScreenshotFolder(), (root / "pics").string());
    // With all three variables gone there is nothing to build a path from. The Pictures folder
    // still exists on disk, but only HOME led to it.
    unsetenv("XDG_PICTURES_DIR");
    unsetenv("XDG_DATA_HOME");
    unsetenv("HOME");
    EXPECT_THROW(UtilScript::DefaultScreenshotFolder(), std::runtime_error);
}

TEST_F(Screenshots, TakeSSWritesIntoTheFolderAndReturnsTheBareName) {
    engine::ui::ScreenCapture::SetSink(&capture);
    const std::string name = UtilScript::TakeSS();
    EXPECT_EQ(name, "540x960_2026-12-23_10-11-12.007.png");
    const fs::path defaultPath = root / "home/.local/share/sinkhole/screenshots" / name;
    EXPECT_TRUE(fs::exists(defaultPath));  // the default folder was made for it

    UtilScript::ssFolder = (root / "shots").string();
    fs::create_directories(UtilScript::ssFolder);
    // The fixed clock gives the same name again, so only the recorded path shows that the folder
    // changed.
    EXPECT_EQ(UtilScript::TakeSS(), name);
    EXPECT_EQ(capture.paths.back(), UtilScript::ssFolder + "/" + name);
    // A folder passed in (the app's --screenshot-dir) wins over ssFolder.
    const auto r = UtilScript::TakeScreenshot((root / "cli").string());
    EXPECT_TRUE(r.saved);
    EXPECT_EQ(r.path, (root / "cli" / name).string());
}

TEST_F(Screenshots, TwoInTheSameMillisecondShareANameAndTheSecondOverwrites) {
    engine::ui::ScreenCapture::SetSink(&capture);
    UtilScript::ssFolder = root.string();
    const std::string first = UtilScript::TakeSS();
    const std::string second = UtilScript::TakeSS();
    EXPECT_EQ(first, second);
    EXPECT_EQ(Read(root / second), "shot 2");
    // The fixture made home/ in this folder, so a count of two leaves room for one shot only.
    EXPECT_EQ(std::distance(fs::directory_iterator(root), fs::directory_iterator()), 2);  // home/ and the shot
}

TEST_F(Screenshots, WithoutACaptureOrAWritableFolderItSaysWhyAndStillNamesTheFile) {
    UtilScript::ssFolder = root.string();
    // No sink is set yet, so saving fails, but the result must still carry the file name.
    auto r = UtilScript::TakeScreenshot("");
    EXPECT_FALSE(r.saved);
    EXPECT_NE(r.error.find("nothing is drawn"), std::string::npos) << r.error;
    EXPECT_EQ(r.fileName, "540x960_2026-12-23_10-11-12.007.png");

    engine::ui::ScreenCapture::SetSink(&capture);
    // A regular file in the middle of the path stops the folder from being created, whatever
    // permissions the test runs with.
    std::ofstream(root / "file") << "x";
    r = UtilScript::TakeScreenshot((root / "file" / "sub").string());  // a folder under a file
    EXPECT_FALSE(r.saved);
    EXPECT_NE(r.error.find("cannot create the folder"), std::string::npos) << r.error;
}
