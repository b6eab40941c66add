#include "platform/app/Application.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <utility>

#include <unistd.h>

#include <SDL.h>

#include "platform/app/DeviceScreenCapture.h"
#include "platform/app/FramePacer.h"
#include "platform/app/InputChain.h"
#include "platform/app/InputRecording.h"
#include "platform/app/RedrawGate.h"
#include "platform/app/ScreenshotClock.h"
#include "platform/app/StopRule.h"
#include "platform/core/Engine.h"
#include "platform/core/PlatformTraits.h"
#include "platform/core/Scene.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiRenderer.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Ctrl+C / SIGTERM end the run after the current frame, like a window close, so the quit hook
// still commits the save. A second one while a frame still runs (a frame that hangs) ends the
// process at once: every whole frame before it was committed as it ended, and the frame it cuts
// short is dropped, as in a crash.
std::atomic<int> g_interrupts{0};
extern "C" void OnInterrupt(int signal) {
    if (g_interrupts.fetch_add(1) >= 1) _exit(128 + signal);
}

class InterruptGuard {
public:
    InterruptGuard() {
        g_interrupts.store(0);
        previousInt_ = std::signal(SIGINT, OnInterrupt);
        previousTerm_ = std::signal(SIGTERM, OnInterrupt);
    }
    ~InterruptGuard() {
        std::signal(SIGINT, previousInt_ == SIG_ERR ? SIG_DFL : previousInt_);
        std::signal(SIGTERM, previousTerm_ == SIG_ERR ? SIG_DFL : previousTerm_);
    }
    static bool Interrupted() { return g_interrupts.load() > 0; }

private:
    void (*previousInt_)(int) = SIG_DFL;
    void (*previousTerm_)(int) = SIG_DFL;
};

// SDL drivers that draw without any display: a "window" there is nobody's to see or close.
bool ShowsOnADisplay(const std::string& videoDriver) {
    return videoDriver != "offscreen" && videoDriver != "dummy" && videoDriver != "evdev";
}

// Without $DISPLAY / $WAYLAND_DISPLAY and no driver chosen by hand there is nothing to open a
// window on; asking SDL would only start its offscreen driver.
bool DisplayMayBeAvailable() {
    if (platform::kIsWeb) return true;  // the page always has its canvas
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER");
}

}  // namespace

struct Application::Runtime {
    // True when the screen size changed.
    bool RefreshScreenSize();
    // The real time of the frame about to run: a fixed 1/60 s headless (1/--fps with it), the
    // time since the last frame began in a window (the target frame time for the first).
    double MeasuredFrameSeconds(int64_t frame, Clock::duration sinceLastFrame) const;
    void Pace(FramePacer& pacer) const;
    void Draw(Scene& scene) {
        const glm::ivec2 size = ui::Screen::size();
        renderer->RenderFrame(scene, size.x, size.y);
        if (uiRenderer) uiRenderer->Render(scene, size);
    }

    std::optional<InputRecording> recording;  // parsed in Open, handed to `replay` by Run
    glm::ivec2 headlessSize{0};
    bool wantsScreenshots = false;
    std::unique_ptr<GraphicsDevice> device;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<ui::UiRenderer> uiRenderer;  // with a device only: the null run draws no UI
    std::unique_ptr<DeviceScreenCapture> capture;
    bool headless = true;
    int vsyncHz = 0;  // refresh rate the buffer swap waits for; 0: the swap does not wait
    std::optional<int> fps;  // --fps
};

// What lives from Begin to Finish: the input chain, the stop rule, the screenshot clock and the
// frame counters. Held on the heap, so the render hook can point into it for the whole run.
struct Application::Session {
    Session(Engine& engine, std::optional<InputRecording> replay, SDL_Window* window, const std::string& recordPath,
            glm::ivec2 screenSize, double screenshotEvery)
        : engine(engine), input(engine, std::move(replay), window, recordPath, screenSize), screenshots(screenshotEvery) {}

    Engine& engine;
    InputChain input;
    std::optional<StopRule> stop;  // set once the input chain knows the replay's length
    ScreenshotClock screenshots;
    RedrawGate redraw;
    std::function<void(Scene&)> previousRenderHook;
    std::optional<InterruptGuard> interrupts;
    FramePacer pacer;
    double startTime = 0.0;
    int64_t frame = 0;
    Clock::time_point lastFrameStart = Clock::now();
    bool screenChanged = false;
    bool drawn = false;
    bool stopped = false;
};

Application::Application(AppOptions options)
    : options_(std::move(options)), stats_(std::make_unique<FrameStatistics>()) {}

Application::~Application() {
    // A run left without Finish (an exception went through it) still gives the engine back its
    // render hook and input source before the device goes.
    if (session_) session_->engine.renderHook = session_->previousRenderHook;
    session_.reset();
    Close();
}

bool Application::rendering() const { return runtime_ && runtime_->device; }

int Application::Fail(int code, std::string message) {
    error_ = std::move(message);
    std::cerr << "sinkhole: " << error_ << "\n";
    return code;
}

int Application::Open() {
    if (runtime_) return openCode_;
    runtime_ = std::make_unique<Runtime>();
    openCode_ = OpenRuntime();
    return openCode_;
}

int Application::OpenRuntime() {
    Runtime& rt = *runtime_;
    // Everything that can refuse the run is checked before the first frame.
    if (options_.width <= 0 || options_.height <= 0)
        return Fail(2, "the screen size must be positive, got " + std::to_string(options_.width) + "x" +
                           std::to_string(options_.height));
    if (options_.frames && *options_.frames < 0) return Fail(2, "the frame count cannot be negative");
    if (!options_.replayPath.empty()) {
        auto loaded = LoadInputRecording(options_.replayPath);
        if (auto* err = std::get_if<InputRecordingError>(&loaded)) return Fail(2, err->message);
        rt.recording = std::move(std::get<InputRecording>(loaded));
    }
    rt.wantsScreenshots = !options_.screenshotDir.empty() || options_.screenshotEvery > 0.0;
    if (!options_.screenshotDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(options_.screenshotDir, ec);
        if (ec || !std::filesystem::is_directory(options_.screenshotDir))
            return Fail(2, options_.screenshotDir + ": cannot create the screenshot folder" +
                               (ec ? " (" + ec.message() + ")" : std::string()));
    }

    rt.headless = options_.headless;
    rt.fps = options_.fps;
    GraphicsSettings settings;
    settings.width = options_.width;
    settings.height = options_.height;
    if (!rt.headless) {
        std::string why;
        settings.mode = WindowMode::Visible;
        if (!DisplayMayBeAvailable()) why = "no display available";
        else rt.device = GraphicsDevice::Create(settings, &why);
        if (rt.device && !ShowsOnADisplay(rt.device->videoDriver())) {
            why = "no display available";
            rt.device.reset();
        }
        if (!rt.device) {
            std::cerr << "sinkhole: cannot open a window (" << why << "); running headless instead\n";
            rt.headless = true;
        }
    }
    // A headless replay plays on the screen it was recorded on, so every position means the same.
    if (rt.headless && rt.recording) {
        settings.width = rt.recording->screenSize.x;
        settings.height = rt.recording->screenSize.y;
    }
    rt.headlessSize = {settings.width, settings.height};
    if (rt.headless && rt.wantsScreenshots) {
        std::string why;
        settings.mode = WindowMode::Headless;
        rt.device = GraphicsDevice::Create(settings, &why);
        if (!rt.device) return Fail(1, "cannot render for screenshots: " + why);
    }
    try {
        rt.renderer = rt.device ? CreateGlRenderer(*rt.device) : CreateNullRenderer();
        if (rt.device) {
            rt.uiRenderer = std::make_unique<ui::UiRenderer>();
            rt.uiRenderer->Load();
        }
    } catch (const std::exception& e) {
        return Fail(1, std::string("cannot start the renderer: ") + e.what());
    }
    rt.RefreshScreenSize();
    const glm::ivec2 screen = ui::Screen::size();
    if (rt.recording && rt.recording->screenSize != screen)
        std::cerr << "sinkhole: " << options_.replayPath << " was recorded on a " << rt.recording->screenSize.x << "x"
                  << rt.recording->screenSize.y << " screen, this one is " << screen.x << "x" << screen.y
                  << "; pointer positions are replayed as recorded\n";
    if (rt.device) {
        rt.capture = std::make_unique<DeviceScreenCapture>(*rt.device);
        ui::ScreenCapture::SetSink(rt.capture.get());
    }
    if (!rt.headless && SDL_GL_GetSwapInterval() != 0) {
        SDL_DisplayMode mode;
        int display = SDL_GetWindowDisplayIndex(rt.device->window());
        if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0) rt.vsyncHz = mode.refresh_rate;
    }
    return 0;
}

bool Application::Runtime::RefreshScreenSize() {
    glm::ivec2 size = device ? device->drawableSize() : headlessSize;
    if (size.x <= 0 || size.y <= 0 || size == ui::Screen::size()) return false;
    ui::Screen::SetSize(size.x, size.y);
    return true;
}

int Application::Run(Engine& engine) {
    if (int code = Begin(engine); code != 0) return code;
    while (Frame()) Pace();
    return Finish();
}

int Application::Begin(Engine& engine) {
    if (ran_) return Fail(1, "an Application runs once; create a new one for another run");
    ran_ = true;
    if (int code = Open(); code != 0) return code;
    Runtime& rt = *runtime_;
    session_ = std::make_unique<Session>(engine, std::exchange(rt.recording, std::nullopt),
                                         rt.headless ? nullptr : rt.device->window(), options_.recordPath,
                                         ui::Screen::size(),
                                         !rt.wantsScreenshots               ? 0.0
                                         : options_.screenshotEvery > 0.0 ? options_.screenshotEvery
                                                                          : kDefaultScreenshotEvery);
    Session& run = *session_;
    if (!run.input.error().empty()) {
        const std::string error = run.input.error();
        session_.reset();
        Close();
        return Fail(2, error);
    }
    run.stop.emplace(options_, rt.headless, run.input.replayFrames());
    run.startTime = engine.time().unscaledTime;
    // Drawing: the 3D pass into the current screen size, then the UI on top; a still frame only
    // when the gate lets it through (RedrawGate.h).
    run.previousRenderHook = engine.renderHook;
    engine.renderHook = [this, &run, &rt](Scene& scene) {
        const bool still = hooks.sceneIsStill && hooks.sceneIsStill();
        const bool screenshotDue = rt.device && run.screenshots.IsDue(run.engine.time().unscaledTime - run.startTime);
        const bool forced = run.screenChanged || run.input.TakeWindowExposed() || screenshotDue ||
                            (rt.capture && rt.capture->queued() > 0);
        run.drawn = run.redraw.ShouldDraw(still, run.engine.input().current(), forced);
        if (run.drawn) rt.Draw(scene);
    };
    HoldFrameRate();
    // Only around the run: closing the device lets SDL put its own handlers back.
    run.interrupts.emplace();
    return 0;
}

// The run's frame rate wins over the one the game sets (the game manager asks for 60).
void Application::HoldFrameRate() {
    if (runtime_->fps) session_->engine.time().targetFrameRate = *runtime_->fps;
}

bool Application::Frame() {
    if (!session_ || session_->stopped) return false;
    Runtime& rt = *runtime_;
    Session& run = *session_;
    Engine& engine = run.engine;
    if (engine.quitRequested() || InterruptGuard::Interrupted() ||
        run.stop->Reached(run.frame, engine.time().unscaledTime - run.startTime)) {
        run.stopped = true;
        return false;
    }
    const auto frameStart = Clock::now();
    const double seconds = run.input.FrameSeconds(rt.MeasuredFrameSeconds(run.frame, frameStart - run.lastFrameStart));
    run.lastFrameStart = frameStart;
    run.screenChanged = rt.RefreshScreenSize();

    run.drawn = false;
    if (rt.capture) rt.capture->BeginFrame();
    engine.Step(seconds);
    if (rt.capture) rt.capture->EndFrame();
    HoldFrameRate();
    const bool drawn = run.drawn;
    if (drawn) lastRenderStats_ = rt.renderer->stats();
    ++run.frame;

    if (rt.capture && drawn)
        for (const std::string& failure : rt.capture->WriteQueued()) std::cerr << "sinkhole: " << failure << "\n";
    if (rt.device && drawn && run.screenshots.Due(engine.time().unscaledTime - run.startTime)) TakeScreenshot(run.frame);
    // An undrawn frame is not presented: the last drawn one stays on screen. The frame's time
    // counts its drawing and the swap that hands it over, which is where the GL work is paid.
    if (rt.device && drawn) rt.device->Swap();
    stats_->AddFrame(MillisecondsSince(frameStart), engine.fixedStepsInLastFrame(), drawn);
    if (drawn && !firstFrameDrawn_) {
        firstFrameDrawn_ = true;
        if (hooks.firstFrameDrawn) hooks.firstFrameDrawn();
    }
    return true;
}

void Application::Pace() {
    if (runtime_ && !runtime_->headless && session_) runtime_->Pace(session_->pacer);
}

int Application::Finish() {
    if (!session_) return Fail(1, "Finish without a Begin that succeeded");
    Session& run = *session_;
    run.stopped = true;
    run.interrupts.reset();
    int code = 0;
    if (hooks.onQuit) hooks.onQuit();
    if (!run.input.FlushRecording()) code = Fail(1, run.input.error());
    // The input chain hands the engine its previous source back as it goes.
    run.engine.renderHook = run.previousRenderHook;
    session_.reset();
    Close();
    return code;
}

double Application::Runtime::MeasuredFrameSeconds(int64_t frame, Clock::duration sinceLastFrame) const {
    if (headless) return fps ? 1.0 / *fps : kHeadlessFrameSeconds;
    if (frame > 0) return std::min(std::chrono::duration<double>(sinceLastFrame).count(), kLongestFrameSeconds);
    return Time::targetFrameRate() > 0 ? 1.0 / Time::targetFrameRate() : kHeadlessFrameSeconds;
}

void Application::Runtime::Pace(FramePacer& pacer) const {
    // When the swap already waits for a display running at the target rate, sleeping as well
    // would only fight it (and now and then miss a refresh).
    const int target = Time::targetFrameRate();
    const bool swapPaces = vsyncHz > 0 && target >= vsyncHz - 1;
    pacer.Wait(swapPaces ? 0 : target);
}

void Application::TakeScreenshot(int64_t frame) {
    if (hooks.takeScreenshot) {
        hooks.takeScreenshot(options_.screenshotDir);
        return;
    }
    const std::string dir = options_.screenshotDir.empty() ? std::string(".") : options_.screenshotDir;
    std::string error;
    if (!runtime_->capture->SavePng(dir + "/frame-" + std::to_string(frame) + ".png", &error))
        std::cerr << "sinkhole: " << error << "\n";
}

void Application::Close() {
    if (!runtime_) return;
    Runtime& rt = *runtime_;
    if (rt.capture && ui::ScreenCapture::Sink() == rt.capture.get()) ui::ScreenCapture::SetSink(nullptr);
    rt.capture.reset();
    rt.uiRenderer.reset();  // GL objects go while the context is still there
    rt.renderer.reset();
    rt.device.reset();
}

}  // namespace engine
