// Costs of the application layer: reading a long input recording before a replay starts,
// writing one frame line while recording, and the loop's own overhead per headless frame
// (an empty scene, null renderer).
#include <benchmark/benchmark.h>

#include "bench/support/ResultLine.h"

#include <string>

#include "platform/app/Application.h"
#include "platform/app/InputRecording.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace {

// A drag every second with a key now and then, `frames` frames long.
std::string MakeRecording(int frames) {
    std::string text = engine::FormatRecordingHeader({540, 960}) + "\n";
    for (int i = 1; i <= frames; ++i) {
        engine::RecordedFrame f;
        f.seconds = 1.0 / (59.0 + (i % 7) * 0.3);
        int phase = i % 60;
        f.input.pointerDown = phase == 10;
        f.input.pointerHeld = phase >= 10 && phase < 40;
        f.input.pointerUp = phase == 40;
        f.input.pointerPosition = {100.0f + phase * 3.7f, 800.0f - phase * 11.3f};
        if (i % 97 == 0) f.input.keysDown = {engine::Key::W};
        if (f.input.pointerHeld) f.input.keysHeld = {engine::Key::Space};
        text += engine::FormatRecordedFrame(i, f) + "\n";
    }
    return text;
}

void BM_ParseRecording(benchmark::State& state) {
    const std::string text = MakeRecording(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto parsed = engine::ParseInputRecording(text, "bench.rec");
        benchmark::DoNotOptimize(parsed);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseRecording)->Arg(10800)->Unit(benchmark::kMillisecond);  // 3 minutes at 60 fps

void BM_FormatFrameLine(benchmark::State& state) {
    engine::RecordedFrame f{0.016743, {}};
    f.input.pointerHeld = true;
    f.input.pointerPosition = {281.53f, 470.27f};
    f.input.keysHeld = {engine::Key::W, engine::Key::Space};
    int64_t n = 0;
    for (auto _ : state) benchmark::DoNotOptimize(engine::FormatRecordedFrame(++n, f));
}
BENCHMARK(BM_FormatFrameLine);

void BM_HeadlessLoopPerFrame(benchmark::State& state) {
    const int frames = 6000;
    for (auto _ : state) {
        engine::Engine engine;
        engine.scenes().Register("Empty", [](engine::Scene&) {});
        engine.scenes().LoadNow("Empty");
        engine::AppOptions options;
        options.headless = true;
        options.frames = frames;
        engine::Application app(options);
        benchmark::DoNotOptimize(app.Run(engine));
    }
    state.SetItemsProcessed(state.iterations() * frames);
}
BENCHMARK(BM_HeadlessLoopPerFrame)->Unit(benchmark::kMillisecond);

}  // namespace
SINKHOLE_BENCHMARK_MAIN("app_bench")
