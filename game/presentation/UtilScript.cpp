/*
 * Names a screenshot, picks its folder and asks the registered capture sink to write the PNG.
 * TakeScreenshot does the work in that order and returns folder and capture problems in its
 * Result; the TakeSS overloads wrap it, turn a failure into a warning and return just the name.
 * The folder and the clock are static settings shared by all callers.
 */
#include "game/presentation/UtilScript.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <stdexcept>

#include "platform/core/Warning.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScreenCapture.h"

namespace fs = std::filesystem;

LocalDateTime LocalDateTime::Now() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    LocalDateTime t;
    // std::tm counts years from 1900 and months from 0: 126 and 11 become 2026 and 12.
    t.year = local.tm_year + 1900;
    t.month = local.tm_mon + 1;
    t.day = local.tm_mday;
    t.hour = local.tm_hour;
    t.minute = local.tm_min;
    t.second = local.tm_sec;
    // to_time_t truncates toward the earlier second, so the remainder is 0..999 ms.
    t.millisecond = static_cast<int>(duration_cast<milliseconds>(now - system_clock::from_time_t(seconds)).count());
    // The standard also lets to_time_t round, which could make the remainder negative; 0 keeps it
    // within what ScreenshotFileName accepts.
    if (t.millisecond < 0 || t.millisecond > 999) t.millisecond = 0;
    return t;
}

std::string UtilScript::ScreenshotFileName(int width, int height, const LocalDateTime& w) {
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("screenshot name: the screen size must be positive, got " + std::to_string(width) +
                                    "x" + std::to_string(height));
    auto check = [](int v, int lo, int hi, const char* field) {
        if (v < lo || v > hi)
            throw std::invalid_argument(std::string("screenshot name: ") + field + " " + std::to_string(v) +
                                        " is outside " + std::to_string(lo) + ".." + std::to_string(hi));
    };
    check(w.year, 0, 9999, "year");
    check(w.month, 1, 12, "month");
    check(w.day, 1, 31, "day");
    check(w.hour, 0, 23, "hour");
    check(w.minute, 0, 59, "minute");
    check(w.second, 0, 60, "second");
    check(w.millisecond, 0, 999, "millisecond");
    // The range checks above fix every field's width, so the stamp is 23 characters plus the
    // terminator and fits.
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d_%02d-%02d-%02d.%03d", w.year, w.month, w.day, w.hour, w.minute,
                  w.second, w.millisecond);
    return std::to_string(width) + "x" + std::to_string(height) + "_" + stamp + ".png";
}

std::string UtilScript::DefaultScreenshotFolder() {
    // A variable set to an empty string counts as unset.
    auto env = [](const char* name) -> std::string {
        const char* v = std::getenv(name);
        return v && *v ? std::string(v) : std::string();
    };
    // Used exactly as given: no subfolder is added and its existence is not checked.
    if (std::string pictures = env("XDG_PICTURES_DIR"); !pictures.empty()) return pictures;
    const std::string home = env("HOME");
    if (!home.empty()) {
        // With the error_code overload, a home that cannot be examined counts as having no
        // Pictures folder and falls through to the data folder instead of throwing.
        std::error_code ec;
        if (fs::is_directory(fs::path(home) / "Pictures", ec)) return (fs::path(home) / "Pictures" / "Sinkhole").string();
    }
    std::string data = env("XDG_DATA_HOME");
    // $HOME is needed only when $XDG_DATA_HOME is unset, so either one alone is enough.
    if (data.empty()) {
        if (home.empty())
            throw std::runtime_error("screenshots: no folder for them: set --screenshot-dir, $XDG_PICTURES_DIR or $HOME");
        data = (fs::path(home) / ".local" / "share").string();
    }
    return (fs::path(data) / "sinkhole" / "screenshots").string();
}

UtilScript::Result UtilScript::TakeScreenshot(const std::string& folder) {
    Result result;
    // Built outside the try below, so a non-positive screen size or an out-of-range clock value
    // reaches the caller as std::invalid_argument, not as a Result.
    result.fileName = ScreenshotFileName(engine::ui::Screen::width(), engine::ui::Screen::height(),
                                         clock ? clock() : LocalDateTime::Now());
    std::string dir = !folder.empty() ? folder : ssFolder;
    try {
        if (dir.empty()) dir = DefaultScreenshotFolder();
    } catch (const std::exception& e) {
        // With no folder to join, the path is the bare name, and nothing is written.
        result.path = result.fileName;
        result.error = e.what();
        return result;
    }
    result.path = (fs::path(dir) / result.fileName).string();
    std::error_code ec;
    // A folder that already exists is not an error, so repeated screenshots pass straight through.
    fs::create_directories(dir, ec);
    if (ec) {
        result.error = "screenshots: cannot create the folder '" + dir + "': " + ec.message();
        return result;
    }
    engine::ui::ScreenCapture* capture = engine::ui::ScreenCapture::Sink();
    if (!capture) {
        result.error = "screenshots: nothing is drawn in this run, so '" + result.path + "' was not written";
        return result;
    }
    result.saved = capture->SavePng(result.path, &result.error);
    // Guarantees a reason whenever `saved` is false, because TakeSS prints the error as its
    // warning.
    if (!result.saved && result.error.empty()) result.error = "screenshots: the capture of '" + result.path + "' failed";
    return result;
}

std::string UtilScript::TakeSS(const std::string& folder) {
    const Result r = TakeScreenshot(folder);
    if (!r.saved) engine::Warn(r.error);
    return r.fileName;
}

std::string UtilScript::TakeSS() { return TakeSS(std::string()); }
