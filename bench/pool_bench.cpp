// What pooling saves, and how fast the game boots.
//
//   BM_CreateDestroy/N   N wood items (the game's own template: parts, collider, body, item) built
//                        with Instantiate, one frame (with its physics step: the bodies join the
//                        world), then destroyed and a frame to tear them down
//   BM_LendReturn/N      the same N items lent from an ObjectPool, each given the throw-in a
//                        created item gets from its Start (a copy starts once, so its borrower
//                        throws it), one frame, given back (despawned), one frame
//
// The closing line gives speedup = create-destroy time / lend-return time for the money popup
// (target: at least 10), speedup_item the same for the wood item with its physics frames,
// and boot_s: the wall time from loading the data to the end of the main scene's first frame in a
// headless engine (the loading screen's designed wait is not counted: it starts there), the best
// of five boots.
#include <benchmark/benchmark.h>

#include "bench/support/ResultLine.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "game/carrying/Collectable.h"
#include "game/carrying/ItemModels.h"
#include "game/popups/PopupPrefabs.h"
#include "game/scenes/GameData.h"
#include "game/scenes/MainScene.h"
#include "game/spawning/ObjectPool.h"
#include "game/state/Globals.h"
#include "game/state/StoredSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/store/KeyValueStore.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kStep = 0.02;  // one frame with exactly one physics step

// Items spread on a grid in the air, apart from one another, as a landing scatters them.
glm::vec3 Spot(std::ptrdiff_t i) { return {static_cast<float>(i % 100) * 1.5f, 5.0f, static_cast<float>(i / 100) * 1.5f}; }

std::filesystem::path DataDir() { return FindDataDir("", std::filesystem::read_symlink("/proc/self/exe")); }

const GameData& Data() {
    static const GameData data = LoadGameData(DataDir());
    return data;
}

struct Bench {
    Bench() {
        engine.scenes().Register("Bench", [](engine::Scene&) {});
        engine.scenes().LoadNow("Bench");
    }
    engine::Scene& scene() { return *engine.activeScene(); }
    engine::Engine engine;
};

void BM_CreateDestroy(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Bench b;
    const engine::Prefab wood = ItemPrefab(0, Data().characterPlatform.carrying);
    std::vector<engine::GameObject*> made(static_cast<size_t>(count));
    for (auto _ : state) {
        for (size_t i = 0; i < made.size(); ++i)
            made[i] = &b.scene().Instantiate(wood, Spot(static_cast<std::ptrdiff_t>(i)), glm::quat(1, 0, 0, 0));
        b.engine.Step(kStep);
        for (auto* o : made) engine::Destroy(*o);
        b.engine.Step(kStep);  // teardown at the frame's end
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_CreateDestroy)->Arg(10000)->Unit(benchmark::kMillisecond);

// The template the game makes most often: the money popup every building shows at each payout.
void BM_PopupCreateDestroy(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Bench b;
    const engine::Prefab popup = MoneyPopupPrefab();
    std::vector<engine::GameObject*> made(static_cast<size_t>(count));
    for (auto _ : state) {
        for (size_t i = 0; i < made.size(); ++i)
            made[i] = &b.scene().Instantiate(popup, Spot(static_cast<std::ptrdiff_t>(i)), glm::quat(1, 0, 0, 0));
        for (auto* o : made) engine::Destroy(*o);
        b.scene().RunEndOfFrame();  // teardown is paid at the frame's end
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_PopupCreateDestroy)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_PopupLendReturn(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Bench b;
    ObjectPool* pool = nullptr;
    {
        engine::Scene::BuildScope build(b.scene());
        pool = &b.scene().CreateObject("Pool").AddComponent<ObjectPool>();
        ObjectPool::Pool popups;
        popups.objectPrefab = MoneyPopupPrefab();
        popups.poolSize = count;
        pool->pools.push_back(std::move(popups));
    }
    std::vector<engine::GameObject*> lent(static_cast<size_t>(count));
    for (auto _ : state) {
        for (size_t i = 0; i < lent.size(); ++i) {
            lent[i] = pool->GetPoolObject(0);
            lent[i]->transform().SetPosition(Spot(static_cast<std::ptrdiff_t>(i)));
        }
        for (auto* o : lent) pool->killPoolObject(0, *o);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_PopupLendReturn)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_LendReturn(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Bench b;
    ObjectPool* pool = nullptr;
    {
        engine::Scene::BuildScope build(b.scene());
        pool = &b.scene().CreateObject("Pool").AddComponent<ObjectPool>();
        ObjectPool::Pool items;
        items.objectPrefab = ItemPrefab(0, Data().characterPlatform.carrying);
        items.poolSize = count;
        pool->pools.push_back(std::move(items));
    }
    std::vector<engine::GameObject*> lent(static_cast<size_t>(count));
    for (auto _ : state) {
        for (size_t i = 0; i < lent.size(); ++i) {
            lent[i] = pool->GetPoolObject(0);
            lent[i]->transform().SetPosition(Spot(static_cast<std::ptrdiff_t>(i)));
            lent[i]->GetComponent<Collectable>()->DisperseCollected();
        }
        b.engine.Step(kStep);
        for (auto* o : lent) pool->killPoolObject(0, *o);
        b.engine.Step(kStep);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_LendReturn)->Arg(10000)->Unit(benchmark::kMillisecond);

// Data load, scene registration, the boot scene's frame and the main scene's first frame.
double BootSeconds() {
    double best = 1e9;
    for (int i = 0; i < 5; ++i) {
        Globals::Reset();
        auto store = engine::KeyValueStore::InMemory();
        StoredSettings::Bind(store.get());
        const auto start = std::chrono::steady_clock::now();
        {
            const GameData data = LoadGameData(DataDir());
            engine::Engine engine;
            RegisterGameScenes(engine, data);
            engine.scenes().LoadNow("Boot");
            engine.Step(kFrame);  // the boot frame: it asks for the main scene, built at its end
            engine.Step(kFrame);  // the main scene's first frame: the loading screen starts here
            best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        StoredSettings::Bind(nullptr);
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    return bench_support::RunWithResultLine(argc, argv, "pool_bench", [](bench_support::Figures& f) {
        // The headline: the template the game makes most often (a money popup at every payout).
        if (const double lend = f.Nanoseconds("PopupLendReturn_10000"); lend > 0.0)
            f.values["speedup"] = f.Nanoseconds("PopupCreateDestroy_10000") / lend;
        if (const double lend = f.Nanoseconds("LendReturn_10000"); lend > 0.0)
            f.values["speedup_item"] = f.Nanoseconds("CreateDestroy_10000") / lend;
        f.values["boot_s"] = BootSeconds();
    });
}
