// Cost of point popups in a swallow storm: every frame `range(0)` money popups appear and each
// rises for about 0.8 s, so about 48 x range(0) are alive at once. Measures a whole headless
// frame (spawning, both routines of every live popup, teardown of the finished ones).
#include <benchmark/benchmark.h>

#include "bench/support/ResultLine.h"

#include "game/popups/Point.h"
#include "game/popups/PopupPrefabs.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace {

void BM_PopupStormFrame(benchmark::State& state) {
    engine::Engine engine;
    engine.scenes().Register("Bench", [](engine::Scene&) {});
    engine.scenes().LoadNow("Bench");
    const engine::Prefab prefab = MoneyPopupPrefab();
    const int perFrame = static_cast<int>(state.range(0));
    int spawned = 0;
    auto frame = [&] {
        engine::Scene& scene = *engine.activeScene();
        for (int i = 0; i < perFrame; ++i, ++spawned) {
            const glm::vec3 at(static_cast<float>(spawned % 37), 0.0f, static_cast<float>(spawned % 11));
            scene.Instantiate(prefab, at, glm::quat(1, 0, 0, 0)).GetComponent<Point>()->PointInit(spawned % 500);
        }
        engine.Step(1.0 / 60.0);
    };
    for (int i = 0; i < 60; ++i) frame();  // reach the steady number of live popups
    for (auto _ : state) frame();
    state.counters["live_objects"] = static_cast<double>(engine.activeScene()->objectCount());
    state.SetItemsProcessed(state.iterations() * perFrame);
}
BENCHMARK(BM_PopupStormFrame)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace

SINKHOLE_BENCHMARK_MAIN("popups_bench")
