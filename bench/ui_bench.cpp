// UI costs per frame on the CPU: building the draw list, hit-testing the pointer, laying out
// text; and the one-off font bake at start, against reading a baked font back from the cache.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench/support/ResultLine.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiSystem.h"

using namespace engine::ui;

namespace {

// A canvas with `buttons` labelled rounded buttons in a grid, plus a money label.
struct UiScene {
    // The scene is registered with an empty builder and loaded before activeScene() is
    // dereferenced, then filled by hand, so it holds nothing but the objects made here.
    explicit UiScene(int buttons) {
        engine.scenes().Register("Bench", [](engine::Scene&) {});
        engine.scenes().LoadNow("Bench");
        engine::Scene& scene = *engine.activeScene();
        auto& root = scene.CreateObject("Canvas");
        root.AddComponent<Canvas>();
        for (int i = 0; i < buttons; ++i) {
            auto& b = scene.CreateObject("Button", &root.transform());
            // Five columns stand 220 apart and rows 100 apart, so buttons of 200 by 90 leave gaps
            // and never overlap. Button 7 is column 2, row 1: x = -450 + 440 = -10 and y = -800 +
            // 100 = -700.
            b.AddComponent<RectTransform>().SetFixed({0.5f, 0.5f}, {200, 90},
                                                     {-450.0f + (i % 5) * 220.0f, -800.0f + (i / 5) * 100.0f});
            auto& image = b.AddComponent<Image>();
            image.shape = ImageShape::RoundedRectangle;
            b.AddComponent<Button>();
            auto& l = scene.CreateObject("Label", &b.transform());
            l.AddComponent<RectTransform>().SetStretch();
            l.AddComponent<Text>().SetText("Lv. " + std::to_string(i) + "  $" + std::to_string(i * 250));
        }
        ui = &scene.System<UiSystem>();
    }
    // Owns the scene that `ui` points into, so the pointer must not be used once this object is
    // gone.
    engine::Engine engine;
    UiSystem* ui = nullptr;
};

void BM_FontBake(benchmark::State& state) {
    // Looked up before the loop, so the search for the file is not part of the measured bake.
    const std::string path = Font::FindGameFontPath();
    for (auto _ : state) benchmark::DoNotOptimize(Font::Bake(path));
}
BENCHMARK(BM_FontBake)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FontLoadFromCache(benchmark::State& state) {
    const std::string path = Font::FindGameFontPath();
    // The process id gives each running benchmark its own folder, so two at once do not write to
    // or delete the other's cache.
    const auto folder = std::filesystem::temp_directory_path() / ("sinkhole-ui-bench-" + std::to_string(::getpid()));
    Font::Load(path, {}, folder);  // bakes once and stores it
    for (auto _ : state) {
        auto font = Font::Load(path, {}, folder);
        // Without this check, a cache that fails to load would pass off the time of a fresh bake
        // as that of a read.
        if (!font->fromCache()) state.SkipWithError("the cache was not read");
        benchmark::DoNotOptimize(font);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_FontLoadFromCache)->Unit(benchmark::kMillisecond);

void BM_BuildDrawList(benchmark::State& state) {
    UiScene scene(static_cast<int>(state.range(0)));
    UiDrawList list;
    for (auto _ : state) {
        BuildUiDrawList(*scene.ui, list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    // Read after the last build, so the time can be set against the number of quads drawn.
    state.counters["quads"] = static_cast<double>(list.quadCount());
}
// Each size is four times the one before, so a cost that grows linearly shows up as roughly four
// times the time.
BENCHMARK(BM_BuildDrawList)->Arg(10)->Arg(40)->Arg(160)->Unit(benchmark::kMicrosecond);

void BM_HitTest(benchmark::State& state) {
    UiScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(scene.ui->ButtonAt({540, 960}));
}
BENCHMARK(BM_HitTest)->Arg(10)->Arg(40)->Arg(160)->Unit(benchmark::kMicrosecond);

void BM_LayoutText(benchmark::State& state) {
    // Fetched outside the loop, so getting the font is not counted as layout.
    const Font& font = Font::Default();
    for (auto _ : state) benchmark::DoNotOptimize(font.LayoutText("Swallow everything in your way!", 48));
}
BENCHMARK(BM_LayoutText)->Unit(benchmark::kMicrosecond);

}  // namespace
SINKHOLE_BENCHMARK_MAIN("ui_bench")
