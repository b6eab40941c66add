// The carried column's follow pass: every frame each item trails the one below it and turns to
// the camera. The pass should cost the same per item whatever the column's height, so a stack
// of 200 costs four times one of 50. Reported per pass (one frame) and per item (per_item).
//
//   BM_StackFollowPass/N   the follow pass alone (StackCollect::LateUpdate), root moving
//   BM_CarryingFrame/N     a whole headless frame with the character walking a circle
#include <benchmark/benchmark.h>

#include "bench/support/ResultLine.h"

#include <cmath>
#include <filesystem>
#include <memory>

#include "game/carrying/CarryingData.h"
#include "game/carrying/CarryingSetup.h"
#include "game/carrying/Collectable.h"
#include "game/carrying/ItemModels.h"
#include "game/carrying/StackCollect.h"
#include "game/scenes/GameData.h"
#include "game/state/Globals.h"
#include "game/state/StoredSettings.h"
#include "game/upgrades/CharacterUpgradeSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/store/KeyValueStore.h"

namespace {

const CarryingData& Data() {
    static const CarryingData data =
        LoadCarryingData(FindDataDir("", std::filesystem::read_symlink("/proc/self/exe")));
    return data;
}

// A headless scene with a camera, a ground and a character carrying `count` settled items.
struct StackScene {
    explicit StackScene(int count) {
        Globals::Reset();
        Globals::stackActive = true;
        StoredSettings::Bind(store.get());
        engine::Random::Seed(7);
        engine.scenes().Register("Bench", [](engine::Scene&) {});
        engine.scenes().LoadNow("Bench");
        engine::Scene& scene = *engine.activeScene();

        engine::GameObject& camera = scene.CreateObject("Camera");
        camera.tag = "MainCamera";
        camera.transform().SetPosition({0.0f, 14.0f, 12.0f});
        camera.AddComponent<engine::Camera>();

        engine::GameObject& ground = scene.CreateObject("Ground");
        ground.tag = "Ground";
        auto& box = ground.AddComponent<engine::BoxCollider>();
        box.SetSize({400.0f, 1.0f, 400.0f});
        box.SetCenter({0.0f, -0.5f, 0.0f});

        character = &scene.CreateObject("Character");
        engine::GameObject& anchor = scene.CreateObject("StackAnchor", &character->transform());
        anchor.transform().SetLocalPosition({0.0f, 1.0f, -0.6f});
        tables.stackCapacity = {{count}, {0}};
        CarryingRig rig = AttachCarrying(scene, *character, anchor.transform(), Data(), &tables);
        stack = rig.stack;
        stack->scallingEffectActive = false;

        // Items settle far from the magnet, then join the column directly.
        std::vector<engine::Ref<Collectable>> items;
        const engine::Prefab prefabs[3] = {ItemPrefab(0, Data()), ItemPrefab(1, Data()), ItemPrefab(2, Data())};
        for (int i = 0; i < count; ++i) {
            const glm::vec3 spot(40.0f + static_cast<float>(i % 20) * 1.2f, 1.0f, 40.0f + static_cast<float>(i / 20) * 1.2f);
            auto* item = scene.Instantiate(prefabs[i % 3], spot, glm::quat(1, 0, 0, 0)).GetComponent<Collectable>();
            item->ground = &ground.transform();
            items.emplace_back(item);
        }
        engine.RunFrames(45);
        for (const auto& item : items) stack->Collecting(*item);
        engine.RunFrames(90);  // every hop has seated
    }
    ~StackScene() {
        engine.scenes().UnloadActive();
        StoredSettings::Bind(nullptr);
        Globals::Reset();
    }

    // The character walks a circle of 4 m at 5 m/s.
    void Walk() {
        angle += 5.0f / 4.0f / 60.0f;
        character->transform().SetPosition({4.0f * std::cos(angle), 0.0f, 4.0f * std::sin(angle)});
    }

    std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::InMemory();
    engine::Engine engine;
    CharacterUpgradeSettings tables;
    engine::GameObject* character = nullptr;
    StackCollect* stack = nullptr;
    float angle = 0.0f;
};

// Seconds per item per frame (printed with an SI prefix: 20n is 20 ns), and items per second.
void ReportPerItem(benchmark::State& state, int count) {
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["per_item"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_StackFollowPass(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    StackScene s(count);
    if (s.stack->collectionTrs.size() != static_cast<size_t>(count)) state.SkipWithError("the column is short");
    for (auto _ : state) {
        s.Walk();
        s.stack->LateUpdate();
    }
    ReportPerItem(state, count);
}
BENCHMARK(BM_StackFollowPass)->Arg(50)->Arg(100)->Arg(200);

void BM_CarryingFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    StackScene s(count);
    for (auto _ : state) {
        s.Walk();
        s.engine.Step(1.0 / 60.0);
    }
    ReportPerItem(state, count);
}
BENCHMARK(BM_CarryingFrame)->Arg(50)->Arg(100)->Arg(200);

}  // namespace

// The closing line adds the growth of the per-item cost from 50 to 200 items (limit 1.3).
int main(int argc, char** argv) {
    return bench_support::RunWithResultLine(argc, argv, "stack_follow_bench", [](bench_support::Figures& f) {
        const double small = f.values["StackFollowPass_50_per_item"], large = f.values["StackFollowPass_200_per_item"];
        if (small > 0.0) f.values["per_item_growth"] = large / small;
    });
}
