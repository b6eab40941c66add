// The construction half of the game at full load: a headless frame of the real main scene on the
// character platform with the areas placed up to a sale level, every site of them bought (so every
// building pays), and every banknote pile full (its producer checks its limit each pause). The
// frame includes the null renderer's planning of what it would draw.
//
//   BM_ConstructionFrame/N   N areas open and bought; 0: the same platform with no sale area at all
//
// The closing line gives the frame with every area (frame_ms, and its share of a 16.7 ms frame),
// the number of buildings then, and the growth of the cost per building from one area to all of
// them (the frame minus the frame without areas, per building): 1 is linear.
#include <benchmark/benchmark.h>

#include "bench/support/ResultLine.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "game/construction/Build.h"
#include "game/construction/ConstructionData.h"
#include "game/construction/MoneyCollect.h"
#include "game/construction/MoneyCreating.h"
#include "game/scenes/GameData.h"
#include "game/scenes/MainScene.h"
#include "game/state/Globals.h"
#include "game/state/StoredSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/render/Renderer.h"
#include "platform/store/KeyValueStore.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

const GameData& Data() {
    static const GameData data = LoadGameData(FindDataDir("", std::filesystem::read_symlink("/proc/self/exe")));
    return data;
}

// The same game without sale areas: the platform, the character, the arrow and the managers only.
const GameData& DataWithoutAreas() {
    static const GameData data = [] {
        GameData copy = Data();
        copy.characterPlatform.construction.areas.clear();
        return copy;
    }();
    return data;
}

struct LoadedTown {
    // `areas` areas open with all their sites bought; 0: no sale area at all.
    explicit LoadedTown(int areas) {
        Globals::Reset();
        engine::Random::Seed(5);
        StoredSettings::Bind(store.get());
        const ConstructionData& construction = Data().characterPlatform.construction;
        StoredSettings::SetInt("gameopened", 1);
        StoredSettings::SetInt("saleLevel", std::max(0, areas - 1));
        for (int a = 0; a < areas; ++a)
            for (const SiteDescription& site : construction.areas[static_cast<size_t>(a)].sites) {
                StoredSettings::SetInt(site.BoughtKey(), 1);
                ++buildings;
            }
        engine.SetInputSource(&input);
        engine.renderHook = [this](engine::Scene& s) { renderer->RenderFrame(s, 540, 960); };
        RegisterGameScenes(engine, areas > 0 ? Data() : DataWithoutAreas());
        engine.scenes().LoadNow("MainScene");
        // Every pile fills: its limit at its pause, after the raise.
        engine.RunFrames(60 * 22, kFrame);
    }
    ~LoadedTown() {
        engine.scenes().UnloadActive();
        StoredSettings::Bind(nullptr);
        Globals::Reset();
    }
    bool PilesFull() {
        for (MoneyCreating* pile : engine.activeScene()->FindObjectsOfType<MoneyCreating>())
            if (pile->moneyCollecting->moneyNum < pile->maxLimit) return false;
        return true;
    }

    std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::InMemory();
    std::unique_ptr<engine::Renderer> renderer = engine::CreateNullRenderer();
    engine::Engine engine;
    engine::ScriptedInput input;
    int buildings = 0;
};

void BM_ConstructionFrame(benchmark::State& state) {
    LoadedTown town(static_cast<int>(state.range(0)));
    const size_t standing = town.engine.activeScene()->FindObjectsOfType<Build>().size();
    if (standing != static_cast<size_t>(town.buildings)) state.SkipWithError("not every bought site has its building");
    if (!town.PilesFull()) state.SkipWithError("a banknote pile is not full");
    for (auto _ : state) town.engine.Step(kFrame);
    state.counters["buildings"] = town.buildings;
    state.counters["draw_calls"] = town.renderer->stats().drawCalls;
    state.counters["objects"] = static_cast<double>(town.engine.activeScene()->objectCount());
}
// A fixed count of frames: ten seconds of play, so every payout rhythm comes round several times,
// and the long warm-up runs once per configuration.
BENCHMARK(BM_ConstructionFrame)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench_support::ResultCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();

    const auto& f = collector.figures;
    const size_t areas = Data().characterPlatform.construction.areas.size();
    const std::string all = "ConstructionFrame_" + std::to_string(areas) + "_iterations_600";
    const std::string one = "ConstructionFrame_1_iterations_600";
    const std::string none = "ConstructionFrame_0_iterations_600";
    const double allNs = f.Nanoseconds(all), oneNs = f.Nanoseconds(one), baseNs = f.Nanoseconds(none);
    auto count = [&](const std::string& run) {
        auto it = f.values.find(run + "_buildings");
        return it == f.values.end() ? 0.0 : it->second;
    };
    const double buildingsAll = count(all), buildingsOne = count(one);
    const double perAll = buildingsAll > 0 ? (allNs - baseNs) / buildingsAll : 0.0;
    const double perOne = buildingsOne > 0 ? (oneNs - baseNs) / buildingsOne : 0.0;
    const double frameMs = allNs / 1e6;
    std::printf("RESULT construction_bench frame_ms=%.4f share_pct=%.2f buildings=%.0f growth=%.3f\n", frameMs,
                frameMs / 16.7 * 100.0, buildingsAll, perOne > 0 ? perAll / perOne : 0.0);
    return 0;
}
