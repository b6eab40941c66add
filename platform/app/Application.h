#pragma once
// The executable's frame loop around an Engine: window or headless, SDL input, record/replay,
// periodic screenshots and frame statistics.
//
//   engine::Application app(options);
//   app.hooks.onQuit = [&] { store.Commit(); };
//   app.hooks.takeScreenshot = [&](const std::string& dir) { UtilScript::TakeSS(dir); };
//   int code = app.Run(engine);
//   ... app.stats() ...
//
// Modes:
// - Headless (--headless): every Engine::Step gets a fixed 1/60 s (a replay: the recorded frame
//   times) and frames run back to back, with no window and no GL: the null renderer plans each
//   frame. Only when --screenshot-dir or --screenshot-every is given does it open an offscreen
//   GL device (SDL's offscreen driver, or a hidden window on a display) and draw every frame.
// - Windowed: an SDL window (--size, default 540x960, resizable, high-DPI aware). Each Step
//   gets the measured real frame time, at most kLongestFrameSeconds (the engine caps its
//   scaled time further); frames are paced to Time::targetFrameRate() by sleeping (as fast as
//   possible when it is -1), or by the buffer swap alone when it waits for a display
//   refreshing at that rate. The 3D pass is drawn first, then the UI.
//   --fps N holds the run to N frames a second whatever the game sets (headless: frames of 1/N s).
//   When no display can be opened, it prints one line and runs headless instead (as if
//   --headless had been given), so the same command works on a machine without a display.
//
// When the run stops: when the engine's quit is requested (window close, Engine::RequestQuit),
// by the frame and time limits of StopRule.h, or on Ctrl+C / SIGTERM after the frame that
// is running; a second one before that frame ends stops the process at once (exit code 128
// + the signal number) without the quit hook.
//
// Screen: ui::Screen follows the drawable size every frame (windowed, or headless with a
// device); a headless run without a device keeps --size, and a headless replay takes the
// screen size written in the recording, so recorded positions land where they were made.
//
// Input: the chain of InputChain.h (a replay, else the caller's source, else the window; the
// window's close button always heard; --record around it all). A replay steps the recorded
// frame times (headless or windowed), so a recording made in a window replays headless to the
// same state, given the same seed and data.
//
// Screenshots: with --screenshot-every S, every S seconds of unscaled engine time by the clock
// of ScreenshotClock.h (every S x 60 frames headless; the first at S, not at 0; at most one a
// frame) hooks.takeScreenshot runs with the
// --screenshot-dir folder ("" when only --screenshot-every was given), right after the frame
// is drawn and before it is presented. --screenshot-dir alone takes one every
// kDefaultScreenshotEvery seconds. The folder is created when missing.
#include <functional>
#include <memory>
#include <string>

#include "platform/app/CommandLine.h"
#include "platform/app/FrameStatistics.h"
#include "platform/app/StopRule.h"
#include "platform/render/Renderer.h"

namespace engine {

class Engine;

struct ApplicationHooks {
    // Runs once when the run ends for any reason (frame limit, window close, quit request,
    // Ctrl+C), after the last frame and before the window and GL context close (not when Run
    // refuses to start, see Run); the engine and its
    // scene are still alive. It may read and write the game and commit the save store; it
    // must not step the engine.
    std::function<void()> onQuit;
    // Runs when a periodic screenshot is due, after the frame is drawn and before it is
    // presented, with the --screenshot-dir folder. It may capture the screen through
    // ui::ScreenCapture::Sink(), which writes at once here (the drawn frame is still in the
    // drawable). Unset: the application writes "<dir>/frame-<frame number>.png" itself.
    std::function<void(const std::string& dir)> takeScreenshot;
    // Asked after each frame's updates: true while the game shows a still screen (paused), so
    // that frame is drawn only when something visible may have changed (RedrawGate.h): the
    // first still frame, a press, release, drag or key, a new screen size, a window that lost
    // its content, a screenshot due. Input is sampled and the game updated every frame all the
    // same, at the target rate. Unset: every frame is drawn.
    std::function<bool()> sceneIsStill;
    // Runs once, right after the first frame that was drawn and presented.
    std::function<void()> firstFrameDrawn;
};

class Application {
public:
    static constexpr int kDefaultHeadlessFrames = StopRule::kDefaultHeadlessFrames;
    static constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;
    static constexpr double kDefaultScreenshotEvery = 1.0;
    // A windowed frame counts at most this long: a stall (a dragged window, a suspended
    // machine) is not play, and every recorded frame stays replayable (below 1 s).
    static constexpr double kLongestFrameSeconds = 0.5;

    explicit Application(AppOptions options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    ApplicationHooks hooks;

    // Reads the --replay file, creates the screenshot folder, opens the window or offscreen
    // device and sets ui::Screen to the drawable size (headless without a device: --size, or
    // the recorded screen size when replaying). Returns 0, or the exit code of Run below when
    // something refuses the run. Run calls it when it was not called before; call it first
    // when scene setup reads the screen size or needs the GL context.
    int Open();

    // Runs the loop until one of the stop conditions above: Begin, then Frame and Pace until
    // Frame says the run is over, then Finish. Returns the exit code:
    //   0  the run ended normally;
    //   1  the window/GL device could not be created when it was needed (screenshots), or
    //      a file could not be written;
    //   2  a bad input: the --replay file cannot be read or parsed (checked fully before the
    //      first frame), the --record file or the screenshot folder cannot be created.
    // On a non-zero code the one-line reason is in error() and has been printed to stderr.
    // Run may be called once per Application.
    int Run(Engine& engine);

    // The same run one frame at a time, for a host that owns the loop (the browser calls one
    // frame per animation frame). Begin opens the run (Open when it was not called) and returns
    // 0 or Run's exit code for a refused start. Frame runs one frame and returns true, or returns
    // false without running one once a stop condition holds (and for every call after). Pace
    // sleeps to the target frame rate in a window (nothing headless; a browser paces itself).
    // Finish ends the run: the quit hook, the recording written out, the device closed; it
    // returns Run's exit code. An Application runs once, by Run or by these.
    int Begin(Engine& engine);
    bool Frame();
    void Pace();
    int Finish();

    // Frame-time figures of the run (valid during and after Run).
    const FrameStatistics& stats() const { return *stats_; }
    const std::string& error() const { return error_; }
    const AppOptions& options() const { return options_; }
    // True between Open and the end of Run when frames are drawn (windowed, or headless with
    // screenshots).
    bool rendering() const;
    // What the 3D pass drew in the last drawn frame (headless without GL: what it would have drawn).
    const FrameStats& lastRenderStats() const { return lastRenderStats_; }

private:
    struct Runtime;
    struct Session;
    int OpenRuntime();
    void HoldFrameRate();
    void TakeScreenshot(int64_t frame);
    void Close();
    int Fail(int code, std::string message);

    AppOptions options_;
    std::unique_ptr<FrameStatistics> stats_;
    std::unique_ptr<Runtime> runtime_;
    std::unique_ptr<Session> session_;
    std::string error_;
    FrameStats lastRenderStats_;
    int openCode_ = 0;
    bool ran_ = false;
    bool firstFrameDrawn_ = false;
};

}  // namespace engine
