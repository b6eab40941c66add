#pragma once
// Screenshots named after the screen size and the local time:
//     <width>x<height>_yyyy-MM-dd_HH-mm-ss.fff.png      e.g. 1080x1920_2026-12-23_09-05-07.042.png
// (24-hour clock, milliseconds zero-padded). Two in the same millisecond share a name; the second
// overwrites the first.
//
// Where they go: `ssFolder` when set (the app sets it from --screenshot-dir); otherwise the
// default folder: $XDG_PICTURES_DIR, else ~/Pictures/Sinkhole when ~/Pictures exists, else the
// data folder ($XDG_DATA_HOME or ~/.local/share)/sinkhole/screenshots. Never the working folder
// unless asked. The picture itself comes from the app's capture (ui::ScreenCapture).
#include <functional>
#include <string>

// A local date and time to the millisecond.
struct LocalDateTime {
    int year = 1970, month = 1, day = 1;           // month 1-12, day 1-31
    int hour = 0, minute = 0, second = 0;          // 24-hour clock; second 0-60 (leap second)
    int millisecond = 0;                           // 0-999
    static LocalDateTime Now();
};

class UtilScript {
public:
    static inline std::string ssFolder;  // empty: the default folder

    // The file name for a screen of `width` x `height` pixels at `when`. Throws
    // std::invalid_argument for a non-positive size or a field out of its range.
    static std::string ScreenshotFileName(int width, int height, const LocalDateTime& when);
    // The default folder as described above (not created). Throws std::runtime_error when
    // neither $HOME nor the XDG variables say where the user's folders are.
    static std::string DefaultScreenshotFolder();

    // Takes the screenshot into `ssFolder` (or the default folder, created when missing) and
    // returns its file name without the folder. A capture that fails (no drawn frame, a folder
    // that cannot be made or written) is reported on stderr with the reason; the name is
    // still returned. Use TakeScreenshot to know whether it worked.
    static std::string TakeSS();
    // The same into `folder` (empty: ssFolder, then the default).
    static std::string TakeSS(const std::string& folder);

    struct Result {
        std::string fileName;  // without the folder
        std::string path;      // where it was (or would have been) written
        bool saved = false;
        std::string error;     // why not, when not saved
    };
    static Result TakeScreenshot(const std::string& folder);

    // The clock the names use (tests fix it); null: LocalDateTime::Now.
    static inline std::function<LocalDateTime()> clock;
};
