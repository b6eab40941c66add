#pragma once
// One run of the game, from the command line to the exit code, in three steps so that whoever
// owns the loop can drive it: the desktop's main loops over Frame itself; the browser calls
// Frame once per animation frame and Finish when it says the run is over.
//
//   GameRun run(args, argv[0]);
//   if (auto code = run.Start()) return *code;   // --help, a bad flag, broken data ...
//   while (run.Frame()) run.Pace();
//   return run.Finish();
//
// Start loads the data, opens the save, builds the engine and its scenes and begins the
// application's run; Finish ends it: the quit hook's commit, the recording written out, the
// --state-out summary, the engine torn down and the last commit.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Application;
class Engine;
class SaveSession;
namespace audio {
class SdlMixerAudio;
}
}  // namespace engine
namespace autoplay {
class AutoPlayer;
}
struct GameData;
struct MemoryByMinute;

class GameRun {
public:
    GameRun(std::vector<std::string> args, std::string programPath);
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // nullopt: the run is under way, call Frame. A value: the exit code of a run that ends here
    // (help printed, a bad flag, a data error, a refused start), with its line already printed.
    std::optional<int> Start();
    // One frame; false once the run is over (then call Finish).
    bool Frame();
    // Sleeps to the target frame rate in a window.
    void Pace();
    // Ends the run and returns the exit code. Called once, after Start gave nullopt.
    int Finish();

    // The state summary of the game as it stands (what --state-out writes at the end, without
    // the timing block), as JSON text; "null" before Start.
    std::string StateJson() const;

    // The button a player would press now, as the autoplay bot reads the screen: JSON
    // {"name", "at": [x, y] (screen pixels from the bottom left), "screen": [w, h], "purchase"},
    // or "null" while nothing asks for a press. The page's checks tap there with a real touch.
    std::string NextButtonJson() const;

    // True when the run plays headless (frames back to back, nothing drawn).
    bool headless() const;

    // Runs after every frame whose commit wrote to the save file (the browser copies the save
    // folder to its storage from here). Set before Start.
    std::function<void()> onSaveWritten;
    // Runs once after the first frame drawn. Set before Start.
    std::function<void()> onFirstFrameDrawn;

private:
    struct Parts;
    // The state summary, the engine torn down, the last commit; returns `code` (or 1 when the
    // summary could not be written).
    int TearDown(int code);

    std::vector<std::string> args_;
    std::string programPath_;
    std::unique_ptr<Parts> parts_;
};
