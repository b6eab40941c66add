#pragma once
// The executable's flags. Parsing never exits by itself: it returns the options or a one-line
// error, and main prints it and exits with code 2.
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// --size and a replay's screen size: each side from 64 to 8192 pixels.
inline constexpr int kMinScreenSide = 64;
inline constexpr int kMaxScreenSide = 8192;
// The shortest --screenshot-every: one headless frame. Shorter would ask for more than one
// screenshot a frame.
inline constexpr double kShortestScreenshotInterval = 1.0 / 60.0;
// --fps: the frame rates a run may be held to.
inline constexpr int kMinFrameRate = 10;
inline constexpr int kMaxFrameRate = 240;

struct AppOptions {
    bool headless = false;
    std::optional<int> frames;      // stop after this many frames
    std::optional<double> seconds;  // ... or after this much time
    bool autoplay = false;
    std::string recordPath;
    std::string replayPath;
    std::string screenshotDir;
    double screenshotEvery = 0.0;   // seconds between screenshots; 0: none
    std::string savePath;           // empty: the default save file
    bool resetSave = false;
    std::string dataDir;            // empty: the installed or source data folder
    std::optional<unsigned> seed;
    std::string stateOutPath;
    std::optional<int> fps;         // frame rate that wins over the game's own; headless: 1/fps frames
    int width = 540;                // window / offscreen size in pixels
    int height = 960;
    bool help = false;
};

struct CommandLineError {
    std::string message;  // one line, without the program name
};

std::variant<AppOptions, CommandLineError> ParseCommandLine(const std::vector<std::string>& args);
std::string CommandLineHelp(const std::string& program);

}  // namespace engine
