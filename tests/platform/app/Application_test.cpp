// The application loop, headless: frame limits, quitting, record then replay, bad replay
// files, and (when a GL context can be had) screenshots from an offscreen device.
#include <gtest/gtest.h>

#include <stb_image.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/ScreenCapture.h"
#include "platform/ui/Screen.h"
#include "support/EngineFixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Logs the input every frame saw; quits or captures the screen on chosen frames.
struct InputLogger : Component {
    // Not owned. It has to be set before the first Update, which writes through it without a
    // check.
    std::vector<InputFrame>* log = nullptr;
    // Frame numbers are the engine's own count, and -1 matches no frame, so each action stays off
    // unless a test sets it.
    int64_t quitOnFrame = -1;
    int64_t captureOnFrame = -1;
    std::string capturePath;
    bool captureAccepted = false;
    int64_t interruptOnFrame = -1;  // raises SIGTERM `interrupts` times during that frame
    int interrupts = 1;
    void Update() override {
        // The input is logged before any quit or signal, so the frame that ends a run is still
        // counted in the log.
        log->push_back(Engine::Current().input().current());
        if (Time::frameCount() == quitOnFrame) Engine::Current().RequestQuit();
        if (Time::frameCount() == interruptOnFrame)
            for (int i = 0; i < interrupts; ++i) std::raise(SIGTERM);
        // Without a sink nothing is called and captureAccepted stays false, which the test without
        // rendering relies on.
        if (Time::frameCount() == captureOnFrame && ui::ScreenCapture::Sink())
            captureAccepted = ui::ScreenCapture::Sink()->SavePng(capturePath, nullptr);
    }
};

// The process id in the name keeps test processes that run side by side apart. Leftovers under the
// same name are removed first, so each caller starts with an empty directory.
fs::path TempDir(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("sinkhole-app-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

class ApplicationLoop : public testing_support::EngineFixture {
protected:
    ApplicationLoop() {
        Scene::BuildScope build(scene());
        logger = &scene().CreateObject("logger").AddComponent<InputLogger>();
        logger->log = &log;
    }
    // The screen size is shared state that an Application changes, so it is put back for the next
    // test.
    ~ApplicationLoop() override { ui::Screen::Reset(); }

    static AppOptions Headless() {
        AppOptions o;
        o.headless = true;
        return o;
    }
    // Builds a new Application for each call, since one refuses a second run. The statistics and
    // error text are copied out before it is destroyed. `quits` adds up over calls unless the test
    // resets it.
    int RunApp(const AppOptions& options) {
        Application app(options);
        app.hooks.onQuit = [this] { ++quits; };
        int code = app.Run(engine);
        summary = app.stats().Summary();
        error = app.error();
        return code;
    }

    InputLogger* logger = nullptr;
    std::vector<InputFrame> log;
    int quits = 0;
    FrameStatsSummary summary;
    std::string error;
};

TEST_F(ApplicationLoop, HeadlessRunsExactlyTheFramesAskedFor) {
    struct Case {
        std::optional<int> frames;
        std::optional<double> seconds;
        int64_t expected;
    } cases[] = {
        {7, std::nullopt, 7},
        {std::nullopt, 0.5, 30},
        {10, 0.1, 6},    // whichever comes first
        {4, 1.0, 4},
        {std::nullopt, std::nullopt, Application::kDefaultHeadlessFrames},
    };
    // All cases share one engine whose frame count keeps growing, so the count is compared with
    // its value before the run. At 60 frames a second, 0.5 s is 30 frames and 0.1 s is 6, which
    // ends the third case before its limit of 10.
    for (const Case& c : cases) {
        AppOptions o = Headless();
        o.frames = c.frames;
        o.seconds = c.seconds;
        const int64_t before = engine.time().frameCount;
        log.clear();
        quits = 0;
        EXPECT_EQ(RunApp(o), 0) << error;
        EXPECT_EQ(engine.time().frameCount - before, c.expected);
        EXPECT_EQ(static_cast<int64_t>(log.size()), c.expected);
        EXPECT_EQ(summary.frames, c.expected);
        EXPECT_EQ(quits, 1);
    }
}

TEST_F(ApplicationLoop, HeadlessFramesAreFixedSixtiethsAndStatsCountFixedSteps) {
    AppOptions o = Headless();
    o.frames = 60;
    ASSERT_EQ(RunApp(o), 0);
    EXPECT_NEAR(engine.time().unscaledTime, 1.0, 1e-9);
    // The second check compares with the engine's total since it was created, which works because
    // this is the engine's first run.
    EXPECT_EQ(summary.fixedSteps, 50);  // 1 s of 0.02 s steps
    EXPECT_EQ(summary.fixedSteps, engine.fixedStepCount());
    EXPECT_GE(summary.maxMs, summary.p99Ms);
    EXPECT_GE(summary.p99Ms, summary.p50Ms);
}

// Sets the game's frame rate on its first frame, as the game manager does.
struct AsksForSixty : Component {
    void Start() override { Time::SetTargetFrameRate(60); }
};

TEST_F(ApplicationLoop, FpsHoldsTheRunToItsRateWhateverTheGameAsksFor) {
    {
        Scene::BuildScope build(scene());
        scene().CreateObject("game").AddComponent<AsksForSixty>();
    }
    AppOptions o = Headless();
    o.fps = 30;
    o.seconds = 1.0;
    ASSERT_EQ(RunApp(o), 0) << error;
    EXPECT_EQ(summary.frames, 30);  // a second of 1/30 s frames
    EXPECT_NEAR(engine.time().unscaledTime, 1.0, 1e-9);
    EXPECT_EQ(engine.time().targetFrameRate, 30);
}

TEST_F(ApplicationLoop, AStillSceneIsDrawnOnceAndThenOnlyInFramesThePlayerActsIn) {
    // Still from frame 10 to 30. Frame 15 presses, 16-19 hold without moving, 20 drags, 21
    // releases, 25 taps a key.
    input.Idle(14).Press({50, 50}).Hold({50, 50}).Hold({50, 50}).Hold({50, 50}).Hold({50, 50});
    input.Hold({60, 50}).Release().Idle(3).Tap(Key::Escape);
    // The still hook numbers frames from 1 for this run, so its range lines up with the input
    // script, whose first queued frame is also 1.
    const int64_t first = engine.time().frameCount + 1;
    AppOptions o = Headless();
    o.frames = 40;
    Application app(o);
    app.hooks.sceneIsStill = [&] {
        const int64_t frame = engine.time().frameCount - first + 1;
        return frame >= 10 && frame <= 30;
    };
    ASSERT_EQ(app.Run(engine), 0) << app.error();
    const FrameStatsSummary stats = app.stats().Summary();
    EXPECT_EQ(stats.frames, 40);
    // 1-9, the first still frame (10), 15, 20, 21, 25, then 31-40.
    EXPECT_EQ(stats.framesDrawn, 9 + 1 + 4 + 10);
    EXPECT_EQ(log.size(), 40u) << "the game is updated in every frame all the same";
}

TEST_F(ApplicationLoop, AStillSceneStillDrawsTheScreenshotsThatAreDue) {
    AppOptions o = Headless();
    o.frames = 60;
    o.screenshotEvery = 0.25;
    o.width = o.height = 64;
    Application app(o);
    // Open is called ahead of Run so that a machine without a GL context, reported as 1, skips the
    // test instead of failing it.
    if (app.Open() == 1) GTEST_SKIP() << "no GL context here: " << app.error();
    int shots = 0;
    app.hooks.takeScreenshot = [&](const std::string&) { ++shots; };
    app.hooks.sceneIsStill = [] { return true; };
    ASSERT_EQ(app.Run(engine), 0) << app.error();
    // Sixty frames are 1 s, which makes four shots at 0.25 s apart. The scene is still throughout,
    // so the drawn frames are the first one plus one for each shot.
    EXPECT_EQ(shots, 4);
    EXPECT_EQ(app.stats().Summary().framesDrawn, 1 + 4);
}

TEST_F(ApplicationLoop, StopsWhenTheEngineRequestsQuit) {
    logger->quitOnFrame = 5;
    AppOptions o = Headless();
    o.frames = 100;
    EXPECT_EQ(RunApp(o), 0);
    EXPECT_EQ(log.size(), 5u);
    EXPECT_EQ(quits, 1);
}

TEST_F(ApplicationLoop, AnInterruptEndsTheRunAfterItsFrameAndASecondOneEndsTheProcessAtOnce) {
    AppOptions o = Headless();
    o.frames = 100;
    // The frame is set relative to the current count. The signal arrives during the third frame,
    // which still finishes, and 97 more frames are not run.
    logger->interruptOnFrame = engine.time().frameCount + 3;
    EXPECT_EQ(RunApp(o), 0);
    EXPECT_EQ(log.size(), 3u);
    EXPECT_EQ(quits, 1);  // the quit hook commits the save

    // A frame that never ends would hang here: the second signal does not wait for it.
    logger->interruptOnFrame = engine.time().frameCount + 1;
    logger->interrupts = 2;
    // EXPECT_EXIT runs the statement in a child process, so the exit does not end the test run.
    // The code 128 plus the signal number is what shells report for a process ended by a signal.
    EXPECT_EXIT(RunApp(o), testing::ExitedWithCode(128 + SIGTERM), "");
}

TEST_F(ApplicationLoop, QuitRequestedByInputEndsTheRun) {
    InputFrame close;
    close.quitRequested = true;
    input.Idle(2).Queue(close);
    AppOptions o = Headless();
    o.frames = 100;
    EXPECT_EQ(RunApp(o), 0);
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(ApplicationLoop, KeepsTheCallersInputSourceAndHandsTheEngineBack) {
    input.Press({10, 20}).Hold({30, 40}).Release();
    bool hookRan = false;
    // The caller's hook is installed before the run so the test can tell whether it is there again
    // afterwards. Calling it by hand below proves it is the same function and not merely some
    // hook.
    engine.renderHook = [&](Scene&) { hookRan = true; };
    AppOptions o = Headless();
    o.frames = 3;
    ASSERT_EQ(RunApp(o), 0);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_TRUE(log[0].pointerDown);
    EXPECT_EQ(log[1].pointerPosition, glm::vec2(30, 40));
    EXPECT_TRUE(log[2].pointerUp);
    EXPECT_EQ(engine.inputSource(), &input);
    // An assertion and not an expectation, since calling an empty std::function on the next line
    // would throw.
    ASSERT_TRUE(engine.renderHook);
    engine.renderHook(scene());
    EXPECT_TRUE(hookRan);  // the caller's render hook is back
}

TEST_F(ApplicationLoop, RecordThenReplayFeedsTheSameFrames) {
    // 101/3 has no exact decimal form, so the comparison at the end holds only if the file keeps
    // floats precisely enough to read back the same value.
    const fs::path dir = TempDir("replay");
    const std::string file = (dir / "input.rec").string();
    input.Idle(2)
        .Press({100.25f, 200.5f})
        .Hold({101.0f / 3.0f, 250.0f})
        .Tap(Key::W)
        .Hold({400.0f, 0.1f})
        .Release()
        .Tap(Key::Space)
        .Idle(3);
    InputFrame keys;
    keys.keysDown = {Key::G, Key::B};
    keys.keysHeld = {Key::G, Key::B, Key::Up};
    input.Queue(keys);

    AppOptions rec = Headless();
    // The script queues 12 frames, so the last 8 are idle and the recording must hold those as
    // well. The replay gets no frame limit and still has to stop at 20.
    rec.frames = 20;
    rec.recordPath = file;
    ASSERT_EQ(RunApp(rec), 0) << error;
    const std::vector<InputFrame> recorded = log;
    ASSERT_EQ(recorded.size(), 20u);

    // A fresh engine with no input of its own, fed only by the file: no --frames, so the run
    // ends with the recording.
    std::vector<InputFrame> replayed;
    {
        Engine second;
        second.scenes().Register("Replay", [&replayed](Scene& s) {
            s.CreateObject("logger").AddComponent<InputLogger>().log = &replayed;
        });
        second.scenes().LoadNow("Replay");
        AppOptions rep = Headless();
        rep.replayPath = file;
        Application app(rep);
        ASSERT_EQ(app.Run(second), 0) << app.error();
        EXPECT_EQ(second.time().frameCount, 20);
    }
    EXPECT_EQ(replayed, recorded);
    fs::remove_all(dir);
}

TEST_F(ApplicationLoop, ReplayStepsTheRecordedFrameTimesThenGoesIdle) {
    const fs::path dir = TempDir("idle");
    const std::string file = (dir / "short.rec").string();
    std::ofstream(file) << "sinkhole-input 1 540x960\n1 0.05 DH-- 5 6 - -\n2 0.1 -H-- 7 8 - -\n";
    input.Press({1, 1});  // ignored: the replay replaces the caller's input
    AppOptions o = Headless();
    // Two frames more than the file holds, so the run goes on past its end.
    o.replayPath = file;
    o.frames = 4;
    ASSERT_EQ(RunApp(o), 0) << error;
    ASSERT_EQ(log.size(), 4u);
    EXPECT_TRUE(log[0].pointerDown);
    // The recording stops with the pointer still held, so the first idle frame releases it. The
    // fourth frame has neither hold nor release, and the position stays at the last recorded
    // place.
    EXPECT_TRUE(log[2].pointerUp && !log[2].pointerHeld);
    EXPECT_EQ(log[3].pointerPosition, glm::vec2(7, 8));
    EXPECT_FALSE(log[3].pointerHeld || log[3].pointerUp);
    // Two recorded frames of 0.05 s and 0.1 s, then the headless 1/60 s.
    EXPECT_NEAR(engine.time().unscaledTime, 0.15 + 2.0 / 60.0, 1e-12);
    fs::remove_all(dir);
}

// Whatever a source says (a replay here), the game only ever sees places on the screen: a drag
// from one end of the float range to the other is a drag across the screen.
TEST_F(ApplicationLoop, ThePointerIsHeldInsideTheScreen) {
    const fs::path dir = TempDir("far");
    const std::string file = (dir / "far.rec").string();
    // The step from -3e38 to 3e38 is larger than a float can hold, so a drag distance taken from
    // the raw positions would become infinite. Held to the screen, the same step is 540 by -960.
    std::ofstream(file) << "sinkhole-input 1 540x960\n1 0.02 DH-- -3e38 3e38 - -\n2 0.02 -H-- 3e38 -3e38 - -\n"
                           "3 0.02 --U- 200 -1 - -\n";
    AppOptions o = Headless();
    o.replayPath = file;
    ASSERT_EQ(RunApp(o), 0) << error;
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[0].pointerPosition, glm::vec2(0, 960));
    EXPECT_EQ(log[1].pointerPosition, glm::vec2(540, 0));
    EXPECT_EQ(log[2].pointerPosition, glm::vec2(200, 0));
    fs::remove_all(dir);
}

TEST_F(ApplicationLoop, HeadlessReplayUsesTheRecordedScreenSize) {
    const fs::path dir = TempDir("size");
    const std::string file = (dir / "size.rec").string();
    std::ofstream(file) << "sinkhole-input 1 720x1280\n1 0.02 ---- 5 6 - -\n";
    AppOptions o = Headless();
    o.replayPath = file;
    ASSERT_EQ(RunApp(o), 0) << error;
    // No size option is given. The default is 540x960, so 720x1280 can only have come from the
    // file's first line.
    EXPECT_EQ(ui::Screen::size(), glm::ivec2(720, 1280));
    fs::remove_all(dir);
}

TEST_F(ApplicationLoop, BadReplayFileStopsBeforeTheFirstFrameWithExitTwo) {
    const fs::path dir = TempDir("bad");
    const std::string file = (dir / "broken.rec").string();
    std::ofstream(file) << "sinkhole-input 1 540x960\n1 0.02 ---- 0 0 - -\n2 0.02 -X-- 0 0 - -\n";
    AppOptions o = Headless();
    o.replayPath = file;
    EXPECT_EQ(RunApp(o), 2);
    EXPECT_EQ(error.rfind(file + ":3: ", 0), 0u) << error;
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(quits, 0);

    o.replayPath = (dir / "missing.rec").string();
    EXPECT_EQ(RunApp(o), 2);
    EXPECT_NE(error.find("missing.rec"), std::string::npos);
    fs::remove_all(dir);
}

TEST_F(ApplicationLoop, ImpossibleOptionsAreRefused) {
    AppOptions o = Headless();
    o.width = 0;
    EXPECT_EQ(RunApp(o), 2);
    EXPECT_NE(error.find("0x960"), std::string::npos) << error;
    // Starting again from fresh options keeps the zero width from being the reason the second run
    // is refused.
    o = Headless();
    o.frames = -3;
    EXPECT_EQ(RunApp(o), 2);
    EXPECT_TRUE(log.empty());
}

TEST_F(ApplicationLoop, UncreatableRecordFileIsExitTwo) {
    AppOptions o = Headless();
    o.recordPath = "/nonexistent/dir/out.rec";
    o.frames = 3;
    EXPECT_EQ(RunApp(o), 2);
    EXPECT_NE(error.find("/nonexistent/dir/out.rec"), std::string::npos);
    // The empty log shows that the record file is opened before the first frame, so no play is
    // lost to a recording that could not be made.
    EXPECT_TRUE(log.empty());
}

TEST_F(ApplicationLoop, WithoutRenderingThereIsNoCaptureSink) {
    AppOptions o = Headless();
    o.frames = 2;
    logger->captureOnFrame = 1;
    ASSERT_EQ(RunApp(o), 0);
    EXPECT_FALSE(logger->captureAccepted);
    EXPECT_EQ(ui::Screen::size(), glm::ivec2(540, 960));  // --size
}

// The browser owns its loop and calls one frame at a time: the same run as Run's, frame for frame.
TEST_F(ApplicationLoop, AHostDrivenRunIsTheSameRunFrameByFrame) {
    AppOptions o = Headless();
    o.frames = 5;
    Application app(o);
    app.hooks.onQuit = [this] { ++quits; };
    ASSERT_EQ(app.Begin(engine), 0);
    // Taken after Begin, so the loop's comparison also shows that each call to Frame advances the
    // engine by exactly one. The sixth call returns false without a step, and the quit hook waits
    // for Finish.
    const int64_t before = engine.time().frameCount;
    int frames = 0;
    while (app.Frame()) {
        ++frames;
        EXPECT_EQ(engine.time().frameCount - before, frames);  // one engine step per call
        EXPECT_EQ(quits, 0);
    }
    EXPECT_EQ(frames, 5);
    EXPECT_FALSE(app.Frame());  // the stop holds for every later call, and runs nothing
    EXPECT_EQ(engine.time().frameCount - before, 5);
    EXPECT_EQ(app.Finish(), 0);
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(app.stats().Summary().frames, 5);
    EXPECT_FALSE(app.Frame());
    EXPECT_EQ(app.Begin(engine), 1);  // one run per Application, whichever way it was driven
}

TEST_F(ApplicationLoop, RunsOnlyOnce) {
    AppOptions o = Headless();
    o.frames = 1;
    Application app(o);
    EXPECT_EQ(app.Run(engine), 0);
    // The second call returns 1, distinct from the 2 given for bad options and files, and leaves
    // an error text.
    EXPECT_EQ(app.Run(engine), 1);
    EXPECT_FALSE(app.error().empty());
}

TEST_F(ApplicationLoop, WindowedWithoutADisplayFallsBackToTheHeadlessRun) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // With another driver a real window might open, and the run would then not take the fallback
    // tested here.
    if (!driver || std::string(driver) != "offscreen") GTEST_SKIP() << "needs SDL_VIDEODRIVER=offscreen (the test runner sets it)";
    AppOptions o;  // no --headless
    o.frames = 5;
    EXPECT_EQ(RunApp(o), 0) << error;
    EXPECT_EQ(log.size(), 5u);
    EXPECT_NEAR(engine.time().unscaledTime, 5.0 / 60.0, 1e-12);  // fixed headless frames, not wall time
    EXPECT_EQ(quits, 1);
}

// Offscreen GL (SDL_VIDEODRIVER=offscreen from the test runner, or a display).
TEST_F(ApplicationLoop, ScreenshotsAreAtMostOneAFrameWhateverTheClockSays) {
    const fs::path dir = TempDir("tiny");
    const std::string file = (dir / "long.rec").string();
    std::ofstream(file) << "sinkhole-input 1 64x64\n1 0.9 ---- 0 0 - -\n2 0.9 ---- 0 0 - -\n";
    struct Case {
        double every;
        std::string replay;
        size_t shots;
    } cases[] = {
        {1e-12, "", 3},    // far below a frame
        {1e-300, "", 3},
        {0.1, file, 2},    // frames of 0.9 s jump past several due times
    };
    for (const Case& c : cases) {
        AppOptions o = Headless();
        o.frames = 3;
        o.replayPath = c.replay;
        o.screenshotEvery = c.every;
        o.width = o.height = 64;
        Application app(o);
        int opened = app.Open();
        if (opened == 1) GTEST_SKIP() << "no GL context here: " << app.error();
        size_t shots = 0;
        app.hooks.takeScreenshot = [&](const std::string&) { ++shots; };
        ASSERT_EQ(app.Run(engine), 0) << app.error();
        EXPECT_EQ(shots, c.shots) << "every " << c.every;
    }
    fs::remove_all(dir);
}

TEST_F(ApplicationLoop, HeadlessScreenshotsWritePngsOfTheScreenSize) {
    // TempDir makes only the outer directory, so the nested one has to be created by the run.
    const fs::path dir = TempDir("shots") / "nested";
    AppOptions o = Headless();
    o.frames = 60;
    o.screenshotDir = dir.string();
    o.screenshotEvery = 0.5;
    o.width = 200;
    o.height = 320;
    logger->captureOnFrame = 10;  // a capture asked for during Update is written after drawing
    logger->capturePath = (dir / "from-update.png").string();

    Application app(o);
    std::vector<std::string> hookDirs;
    int opened = app.Open();
    if (opened == 1) GTEST_SKIP() << "no GL context here: " << app.error();
    ASSERT_EQ(opened, 0) << app.error();
    const glm::ivec2 screen = ui::Screen::size();
    app.hooks.takeScreenshot = [&](const std::string& d) {
        hookDirs.push_back(d);
        std::string err;
        // A failed ASSERT inside a lambda returns from the lambda only. The run goes on, and the
        // checks on the files below still execute.
        ASSERT_TRUE(ui::ScreenCapture::Sink()->SavePng(d + "/shot-" + std::to_string(hookDirs.size()) + ".png", &err))
            << err;
    };
    ASSERT_EQ(app.Run(engine), 0) << app.error();
    EXPECT_EQ(ui::ScreenCapture::Sink(), nullptr);  // uninstalled with the device

    EXPECT_EQ(hookDirs, (std::vector<std::string>{dir.string(), dir.string()}));  // at 0.5 s and 1 s
    EXPECT_TRUE(logger->captureAccepted);
    for (const char* name : {"shot-1.png", "shot-2.png", "from-update.png"}) {
        int w = 0, h = 0, comp = 0;
        // stbi_info reads the size from the image header without decoding the pixels.
        ASSERT_TRUE(stbi_info((dir / name).string().c_str(), &w, &h, &comp)) << name;
        EXPECT_EQ(glm::ivec2(w, h), screen) << name;
    }
    // The parent is removed, since `dir` is only the nested directory inside the one TempDir made.
    fs::remove_all(dir.parent_path());
}

}  // namespace
