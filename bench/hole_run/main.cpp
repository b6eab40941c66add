// hole_run_bench: 60 s of hole play on the game's own hole platform, headless at fixed 1/60 s
// frames, without rendering.
//
// The main scene is built from data/ for a returning player with every upgrade bought (the
// largest, fastest hole; every tier can be swallowed), every environment object present, and
// the run's time set to 60 s so one countdown covers the minute. PLAY is tapped on the start
// screen, play is sent up the way the transfer pad does it (SwitchToUp) and the run starts the way the panel's close does it
// (HoleUpgradeClose); then a scripted finger mows the town in rows. Each frame's Engine::Step is
// timed. The swallow storm (bench/swallow_storm) runs before and after, as its own program, and
// the hole run's mean is set against the mean of its two means. The hole view's draw calls come
// from the offscreen GL renderer, on frames outside the timed ones.
//
// The frame cost follows the number of dynamic bodies awake (pulled objects, falling ones, blocks
// let go when what they stood on went); their mean and p99 over the frames with a physics step
// are printed beside the frame times, and the trace has them per frame, by kind, with what is
// awake in the slowest 1 % of the frames. The trace's count walks every object after each frame,
// which leaves the next frame's caches cold: take the timings from a run without it.
//
// Usage: hole_run_bench [--seconds S] [--no-storm] [--no-render] [--trace FILE] [--screenshot FILE.png]
// Last line: RESULT hole_run_bench swallowed=<n> mean_ratio=<hole mean / storm mean>
//            p99_over_mean=<hole p99 / hole mean> draw_calls=<max over the sampled frames>
// It exits 1 when the run swallowed fewer than 200 objects a minute.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "game/hole/Environments.h"
#include "game/hole/HoleController.h"
#include "game/hole/HoleManager.h"
#include "game/hole/PlatformSwitchManager.h"
#include "game/scenes/GameData.h"
#include "game/scenes/MainScene.h"
#include "game/state/Globals.h"
#include "game/state/StoredSettings.h"
#include "game/upgrades/HoleUpgradeSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/store/KeyValueStore.h"

#include <stb/stb_image_write.h>

namespace {

double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// The storm's mean frame time in milliseconds, from its RESULT line; negative when it failed.
double RunStorm() {
    FILE* pipe = popen(SWALLOW_STORM_PATH " 2>&1", "r");
    if (!pipe) return -1.0;
    char line[4096];
    double mean = -1.0;
    while (std::fgets(line, sizeof line, pipe)) {
        if (std::strncmp(line, "RESULT ", 7) != 0) continue;
        if (const char* at = std::strstr(line, " mean_ms=")) mean = std::atof(at + 9);
    }
    return pclose(pipe) == 0 ? mean : -1.0;
}

// The finger mows the town: rows across it, then columns down it, inside the bounds the hole's
// centre can reach at size `size`, so the hole keeps moving over what is left for the minute.
std::vector<glm::vec2> MowingPath(float size) {
    const float x0 = HoleController::kMinX + size + 0.2f, x1 = HoleController::kMaxX - size - 0.2f;
    const float z0 = HoleController::kMinZ + size + 0.2f, z1 = HoleController::kMaxZ - size - 0.2f;
    std::vector<glm::vec2> path;
    bool forward = true;
    // From the near side (the park and the car park) to the skyline, a row about every 1.7 m.
    constexpr int kRows = 8;
    for (int row = 0; row <= kRows; ++row) {
        const float z = z1 + (z0 - z1) * static_cast<float>(row) / kRows;
        path.push_back({forward ? x0 : x1, z});
        path.push_back({forward ? x1 : x0, z});
        forward = !forward;
    }
    for (int column = 0; column <= 7; ++column) {
        const float x = x1 + (x0 - x1) * static_cast<float>(column) / 7.0f;
        path.push_back({x, forward ? z1 : z0});
        path.push_back({x, forward ? z0 : z1});
        forward = !forward;
    }
    return path;
}

// The dynamic bodies awake after a frame, by what they are: what the hole pulls, what was let go
// on the platform (blocks whose support went), what fell out of the hole camera's sight, and the
// rest (the items a landing throws on the lower platform). A walk over every object: only with
// --trace, outside the timed frame.
struct AwakeKinds {
    int pulled = 0, letGo = 0, outOfSight = 0, other = 0;
};

AwakeKinds CountAwake(const engine::Scene& scene) {
    AwakeKinds kinds;
    for (const auto& o : scene.objects()) {
        if (!o || !o->activeInHierarchy()) continue;
        const auto* body = o->GetComponent<engine::Rigidbody>();
        if (!body || body->isKinematic() || body->IsSleeping()) continue;
        const auto* e = o->GetComponent<Environments>();
        if (!e) ++kinds.other;
        else if (e->TopHeight() < e->outOfSightHeight) ++kinds.outOfSight;
        else if (e->triggerActive) ++kinds.pulled;
        else ++kinds.letGo;
    }
    return kinds;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 60.0;
    bool storm = true, render = true;
    // One line per frame: frame, milliseconds, landings, physics steps, awake bodies, and those
    // pulled, let go, out of sight and the rest.
    std::string tracePath;
    std::string screenshotPath;  // the hole view (3D pass) 15 s into the run
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc) seconds = std::atof(argv[++i]);
        else if (!std::strcmp(argv[i], "--no-storm")) storm = false;
        else if (!std::strcmp(argv[i], "--no-render")) render = false;
        else if (!std::strcmp(argv[i], "--trace") && i + 1 < argc) tracePath = argv[++i];
        else if (!std::strcmp(argv[i], "--screenshot") && i + 1 < argc) screenshotPath = argv[++i];
        else {
            std::fprintf(stderr, "usage: %s [--seconds S] [--no-storm] [--no-render] [--trace FILE] [--screenshot FILE.png]\n", argv[0]);
            return 2;
        }
    }
    const double stormBefore = storm ? RunStorm() : -1.0;

    GameData data = LoadGameData(SINKHOLE_SOURCE_DATA);
    HoleUpgradeSettings& hole = data.characterPlatform.upgrades.hole;
    hole.holeTime.values = {static_cast<int32_t>(std::ceil(seconds)) + 1};
    hole.holeTime.cost = {0};
    auto store = engine::KeyValueStore::InMemory();
    StoredSettings::Bind(store.get());
    StoredSettings::SetInt(StoredKeys::gameopened, 1);
    // Every hole upgrade bought: the upgrade manager reads the levels from the save.
    StoredSettings::SetInt(StoredKeys::holeLevel, hole.holeRadius.lastLevel());
    StoredSettings::SetInt(StoredKeys::holeSpeedLevel, hole.holeSpeed.lastLevel());
    StoredSettings::SetInt(StoredKeys::holeTimeLevel, 0);
    Globals::Reset();
    engine::Random::Seed(7);

    std::unique_ptr<engine::GraphicsDevice> device;
    std::unique_ptr<engine::Renderer> renderer;
    if (render) {
        engine::GraphicsSettings settings;
        settings.mode = engine::WindowMode::Headless;
        std::string error;
        device = engine::GraphicsDevice::Create(settings, &error);
        if (device) renderer = engine::CreateGlRenderer(*device);
        else std::fprintf(stderr, "hole_run_bench: no offscreen GL (%s); draw calls from the planning renderer\n", error.c_str());
    }
    if (!renderer) renderer = engine::CreateNullRenderer();

    engine::Engine engine;
    engine::ScriptedInput input;
    engine.SetInputSource(&input);
    RegisterGameScenes(engine, data);
    engine.scenes().LoadNow("MainScene");
    engine::Scene& scene = *engine.activeScene();
    constexpr double kFrame = 1.0 / 60.0;
    // The returning player's start: the loading screen fills and fades, then play is down and the
    // player taps PLAY on the start screen (which would otherwise take the finger's press).
    engine.RunFrames(static_cast<int>((data.loading.loadTime + 1.5f) * 60.0f), kFrame);
    if (engine::GameObject* play = scene.Find("StartButton", true))
        if (auto* button = play->GetComponent<engine::ui::Button>()) button->Click();
    engine.RunFrames(2, kFrame);
    PlatformSwitchManager& platforms = *PlatformSwitchManager::Instance;
    platforms.SwitchToUp();
    engine.RunFrames(150, kFrame);  // the fog fades, the camera blends, the hole regains its height
    platforms.HoleUpgradeClose();
    int drawCalls = 0;
    auto sampleDrawCalls = [&] {
        renderer->RenderFrame(scene, 540, 960);
        drawCalls = std::max(drawCalls, renderer->stats().drawCalls);
    };
    sampleDrawCalls();

    const std::vector<glm::vec2> path = MowingPath(hole.holeRadius.ValueAt(Globals::holeLevel));
    size_t next = 0;
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    const int swallowedBefore = Environments::swallowedCount;
    std::vector<double> times;
    std::vector<int> landings, steps, awake;  // per frame, for the trace
    std::vector<AwakeKinds> kinds;
    times.reserve(static_cast<size_t>(frames));
    const glm::vec2 finger(270.0f, 480.0f);
    input.Press(finger);
    for (int f = 0; f < frames; ++f) {
        // The finger points from the press spot towards the next waypoint (screen up is world -z).
        const glm::vec3 at = HoleManager::Instance->transform().position();
        glm::vec2 to = path[next] - glm::vec2(at.x, at.z);
        if (glm::length(to) < 0.6f && next + 1 < path.size()) {
            ++next;
            to = path[next] - glm::vec2(at.x, at.z);
        }
        const glm::vec2 d = glm::length(to) > 1e-3f ? glm::normalize(to) : glm::vec2(0.0f);
        input.Hold(finger + glm::vec2(d.x, -d.y) * 120.0f);
        const int landedBefore = Environments::swallowedCount;
        const int64_t stepsBefore = engine.fixedStepCount();
        const double t0 = Now();
        engine.Step(kFrame);
        times.push_back(Now() - t0);
        landings.push_back(Environments::swallowedCount - landedBefore);
        steps.push_back(static_cast<int>(engine.fixedStepCount() - stepsBefore));
        awake.push_back(static_cast<int>(engine::PhysicsWorld::Of(scene).awakeBodyCount()));
        if (!tracePath.empty()) kinds.push_back(CountAwake(scene));
        if (f % 600 == 300 || f == 900) sampleDrawCalls();
        if (f == 900 && !screenshotPath.empty() && device) {
            const engine::PixelBuffer pixels = device->ReadPixels();
            const std::vector<uint8_t> rows = pixels.TopDownRows();
            if (!stbi_write_png(screenshotPath.c_str(), pixels.width, pixels.height, 4, rows.data(), pixels.width * 4))
                std::fprintf(stderr, "hole_run_bench: could not write %s\n", screenshotPath.c_str());
        }
    }
    const int swallowed = Environments::swallowedCount - swallowedBefore;
    if (!tracePath.empty()) {
        FILE* trace = std::fopen(tracePath.c_str(), "w");
        if (!trace) {
            std::fprintf(stderr, "hole_run_bench: cannot write '%s'\n", tracePath.c_str());
            return 2;
        }
        for (size_t i = 0; i < times.size(); ++i)
            std::fprintf(trace, "%zu %.4f %d %d %d %d %d %d %d\n", i, 1000.0 * times[i], landings[i], steps[i], awake[i],
                         kinds[i].pulled, kinds[i].letGo, kinds[i].outOfSight, kinds[i].other);
        std::fclose(trace);
        // What is awake in the slowest 1 % of the frames, against all frames.
        std::vector<size_t> order(times.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return times[a] > times[b]; });
        const size_t slowest = std::max<size_t>(1, times.size() / 100);
        auto average = [&](size_t count, auto field) {
            double sum = 0.0;
            for (size_t k = 0; k < count; ++k) sum += field(kinds[order[k]]);
            return sum / static_cast<double>(count);
        };
        for (const auto& [name, count] : {std::pair<const char*, size_t>{"the slowest 1 % of the frames", slowest}, {"all frames", times.size()}})
            std::printf("awake in %s: pulled %.1f, let go %.1f, out of sight %.1f, items and the rest %.1f\n",
                        name, average(count, [](const AwakeKinds& k) { return k.pulled; }),
                        average(count, [](const AwakeKinds& k) { return k.letGo; }),
                        average(count, [](const AwakeKinds& k) { return k.outOfSight; }),
                        average(count, [](const AwakeKinds& k) { return k.other; }));
    }
    const double stormAfter = storm ? RunStorm() : -1.0;

    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    double sum = 0.0;
    for (double t : times) sum += t;
    const double mean = 1000.0 * sum / static_cast<double>(times.size());
    const double p99 = 1000.0 * sorted[static_cast<size_t>(std::ceil(0.99 * static_cast<double>(sorted.size()))) - 1];
    const double stormMean = storm && stormBefore > 0 && stormAfter > 0 ? 0.5 * (stormBefore + stormAfter) : -1.0;
    std::printf("hole run: %d frames, mean %.4f ms, p99 %.4f ms, max %.4f ms; swallowed %d; %zu objects at the end\n",
                frames, mean, p99, 1000.0 * sorted.back(), swallowed, scene.objectCount());
    std::vector<int> stepping;
    for (size_t i = 0; i < awake.size(); ++i)
        if (steps[i] > 0) stepping.push_back(awake[i]);
    std::sort(stepping.begin(), stepping.end());
    double awakeSum = 0.0;
    for (int n : stepping) awakeSum += n;
    if (!stepping.empty())
        std::printf("awake bodies in frames with a physics step: mean %.1f, p99 %d, max %d\n",
                    awakeSum / static_cast<double>(stepping.size()),
                    stepping[static_cast<size_t>(std::ceil(0.99 * static_cast<double>(stepping.size()))) - 1], stepping.back());
    if (storm) std::printf("swallow storm: mean %.4f ms before, %.4f ms after\n", stormBefore, stormAfter);
    std::printf("hole view: at most %d draw calls (%s)\n", drawCalls, device ? "offscreen GL" : "planning renderer");
    // A path that no longer swallows (the finger taken by a screen, the hole back at its first
    // size) would time an idle platform: say so, and fail.
    const int wanted = static_cast<int>(std::ceil(200.0 * seconds / 60.0));
    const bool enough = swallowed >= wanted;
    if (!enough) std::printf("hole_run_bench: only %d objects swallowed, the run needs %d\n", swallowed, wanted);
    std::printf("RESULT hole_run_bench swallowed=%d mean_ratio=%.3f p99_over_mean=%.3f draw_calls=%d\n", swallowed,
                stormMean > 0 ? mean / stormMean : -1.0, p99 / mean, drawCalls);
    engine.scenes().UnloadActive();
    StoredSettings::Bind(nullptr);
    return enough ? 0 : 1;
}
