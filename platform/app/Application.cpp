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
#include <thread>

#include <SDL.h>

#include "platform/app/DeviceScreenCapture.h"
#include "platform/app/FramePacer.h"
#include "platform/app/InputRecording.h"
#include "platform/app/SdlInputSource.h"
#include "platform/core/Engine.h"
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
// still commits the save.
std::atomic<bool> g_interrupted{false};
extern "C" void OnInterrupt(int) { g_interrupted.store(true); }

class InterruptGuard {
public:
    InterruptGuard() {
        g_interrupted.store(false);
        previousInt_ = std::signal(SIGINT, OnInterrupt);
        previousTerm_ = std::signal(SIGTERM, OnInterrupt);
    }
    ~InterruptGuard() {
        std::signal(SIGINT, previousInt_ == SIG_ERR ? SIG_DFL : previousInt_);
        std::signal(SIGTERM, previousTerm_ == SIG_ERR ? SIG_DFL : previousTerm_);
    }

private:
    void (*previousInt_)(int) = SIG_DFL;
    void (*previousTerm_)(int) = SIG_DFL;
};

// The game's input (a replay, a bot) with the window's close button merged in: the window's
// events are still drained every frame so the window stays responsive and can be closed.
class WindowQuitMerge : public InputSource {
public:
    WindowQuitMerge(InputSource& game, InputSource& window) : game_(game), window_(window) {}
    InputFrame Poll() override {
        InputFrame frame = game_.Poll();
        if (window_.Poll().quitRequested) frame.quitRequested = true;
        return frame;
    }

private:
    InputSource& game_;
    InputSource& window_;
};

// SDL drivers that draw without any display: a "window" there is nobody's to see or close.
bool ShowsOnADisplay(const std::string& videoDriver) {
    return videoDriver != "offscreen" && videoDriver != "dummy" && videoDriver != "evdev";
}

// Without $DISPLAY / $WAYLAND_DISPLAY and no driver chosen by hand there is nothing to open a
// window on; asking SDL would only start its offscreen driver.
bool DisplayMayBeAvailable() {
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER");
}

}  // namespace

struct Application::Runtime {
    void RefreshScreenSize();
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
    std::unique_ptr<SdlInputSource> windowInput;
    std::unique_ptr<ReplayInput> replay;
    std::unique_ptr<WindowQuitMerge> merged;
    std::unique_ptr<RecordingInput> recorder;
    bool headless = true;
    int vsyncHz = 0;  // refresh rate the buffer swap waits for; 0: the swap does not wait
};

Application::Application(AppOptions options)
    : options_(std::move(options)), stats_(std::make_unique<FrameStatistics>()) {}

Application::~Application() { Close(); }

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

void Application::Runtime::RefreshScreenSize() {
    glm::ivec2 size = device ? device->drawableSize() : headlessSize;
    if (size.x > 0 && size.y > 0 && size != ui::Screen::size()) ui::Screen::SetSize(size.x, size.y);
}

int Application::Run(Engine& engine) {
    if (ran_) return Fail(1, "an Application runs once; create a new one for another run");
    ran_ = true;
    if (int code = Open(); code != 0) return code;
    Runtime& rt = *runtime_;

    // Input: replay, else a source the caller set, else the window; the window's close button
    // is always heard.
    InputSource* previousSource = engine.inputSource();
    InputSource* gameInput = previousSource;
    if (rt.recording) {
        rt.replay = std::make_unique<ReplayInput>(std::move(*rt.recording));
        rt.recording.reset();
        gameInput = rt.replay.get();
    }
    InputSource* source = gameInput;
    if (!rt.headless) {
        rt.windowInput = std::make_unique<SdlInputSource>(rt.device->window());
        if (gameInput) {
            rt.merged = std::make_unique<WindowQuitMerge>(*gameInput, *rt.windowInput);
            source = rt.merged.get();
        } else {
            source = rt.windowInput.get();
        }
    }
    if (!options_.recordPath.empty()) {
        rt.recorder = std::make_unique<RecordingInput>(options_.recordPath, ui::Screen::size(), source);
        if (!rt.recorder->ok()) return Fail(2, rt.recorder->error());
        source = rt.recorder.get();
    }
    engine.SetInputSource(source);

    // Drawing: the 3D pass into the current screen size, then the UI on top.
    auto previousRenderHook = engine.renderHook;
    engine.renderHook = [&rt](Scene& scene) { rt.Draw(scene); };

    // When to stop.
    std::optional<int64_t> frameLimit;
    if (options_.frames) frameLimit = *options_.frames;
    // Seconds count the unscaled time the engine was stepped with: S x 60 fixed frames headless,
    // real time in a window, the recorded times in a replay.
    std::optional<double> secondsLimit = options_.seconds;
    if (!frameLimit && !secondsLimit && rt.replay) frameLimit = static_cast<int64_t>(rt.replay->frameCount());
    if (!frameLimit && !secondsLimit && rt.headless) frameLimit = kDefaultHeadlessFrames;

    // Screenshots, by unscaled engine time since the run began.
    const double shotEvery = !rt.wantsScreenshots          ? 0.0
                             : options_.screenshotEvery > 0.0 ? options_.screenshotEvery
                                                              : kDefaultScreenshotEvery;
    double nextShotAt = shotEvery;
    auto takeScreenshot = [&](int64_t frame) {
        if (hooks.takeScreenshot) {
            hooks.takeScreenshot(options_.screenshotDir);
            return;
        }
        std::string dir = options_.screenshotDir.empty() ? std::string(".") : options_.screenshotDir;
        std::string error;
        if (!rt.capture->SavePng(dir + "/frame-" + std::to_string(frame) + ".png", &error))
            std::cerr << "sinkhole: " << error << "\n";
    };

    // Only around the loop: closing the device lets SDL put its own handlers back.
    std::optional<InterruptGuard> interrupts(std::in_place);
    FramePacer pacer;
    const double startTime = engine.time().unscaledTime;
    int64_t frame = 0;
    auto lastFrameStart = Clock::now();
    while (!engine.quitRequested() && !g_interrupted.load()) {
        if (frameLimit && frame >= *frameLimit) break;
        if (secondsLimit && engine.time().unscaledTime - startTime >= *secondsLimit - 1e-9) break;

        const auto frameStart = Clock::now();
        double realSeconds = kHeadlessFrameSeconds;
        if (!rt.headless) {
            if (frame > 0) realSeconds = std::chrono::duration<double>(frameStart - lastFrameStart).count();
            else if (Time::targetFrameRate() > 0) realSeconds = 1.0 / Time::targetFrameRate();
        }
        lastFrameStart = frameStart;
        // A replay steps the times it recorded, so it ends where the recorded run did.
        if (rt.replay)
            if (auto recorded = rt.replay->NextFrameSeconds()) realSeconds = *recorded;
        if (rt.recorder) rt.recorder->SetFrameSeconds(realSeconds);
        rt.RefreshScreenSize();

        if (rt.capture) rt.capture->BeginFrame();
        engine.Step(realSeconds);
        if (rt.capture) rt.capture->EndFrame();
        stats_->AddFrame(MillisecondsSince(frameStart), engine.fixedStepsInLastFrame());
        lastRenderStats_ = rt.renderer->stats();
        ++frame;

        if (rt.capture)
            for (const std::string& failure : rt.capture->WriteQueued()) std::cerr << "sinkhole: " << failure << "\n";
        const double elapsed = engine.time().unscaledTime - startTime;
        if (rt.device && shotEvery > 0.0 && elapsed + 1e-9 >= nextShotAt) {
            takeScreenshot(frame);
            while (nextShotAt <= elapsed + 1e-9) nextShotAt += shotEvery;
        }
        if (rt.device) rt.device->Swap();
        if (!rt.headless) {
            // When the swap already waits for a display running at the target rate, sleeping
            // as well would only fight it (and now and then miss a refresh).
            const int target = Time::targetFrameRate();
            const bool swapPaces = rt.vsyncHz > 0 && target >= rt.vsyncHz - 1;
            pacer.Wait(swapPaces ? 0 : target);
        }
    }
    interrupts.reset();

    int code = 0;
    if (hooks.onQuit) hooks.onQuit();
    if (rt.recorder && !rt.recorder->Flush()) code = Fail(1, rt.recorder->error());

    // Hand the engine back as it was, then close the window.
    engine.SetInputSource(previousSource);
    engine.renderHook = previousRenderHook;
    Close();
    return code;
}

void Application::Close() {
    if (!runtime_) return;
    Runtime& rt = *runtime_;
    if (rt.capture && ui::ScreenCapture::Sink() == rt.capture.get()) ui::ScreenCapture::SetSink(nullptr);
    rt.capture.reset();
    rt.uiRenderer.reset();  // GL objects go while the context is still there
    rt.renderer.reset();
    rt.windowInput.reset();
    rt.device.reset();
}

}  // namespace engine
