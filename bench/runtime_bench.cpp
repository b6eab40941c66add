// The runtime's per-frame overhead against a bare loop of virtual calls over a vector:
// dispatching Update to 10,000 components, resuming 1,000 routines that wait one frame, and
// stepping 1,000 tweens. Targets: Update within 3x its bare loop, routines and tweens within 6x.
//
//   ./build/bench/runtime_bench
#include <benchmark/benchmark.h>

#include "bench/support/ResultLine.h"

#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Tween.h"

namespace {

// The bare loop: heap objects behind base pointers, one virtual call each.
struct Bare {
    virtual ~Bare() = default;
    virtual void Tick() = 0;
};
struct BareCounter : Bare {
    int ticks = 0;
    void Tick() override { benchmark::DoNotOptimize(++ticks); }
};

// The same, with objects as large as a component, to tell dispatch overhead from the cost of
// walking more memory.
struct SizedCounter : Bare {
    char payload[56 - sizeof(void*) - sizeof(int)];
    int ticks = 0;
    void Tick() override { benchmark::DoNotOptimize(++ticks); }
};

template <class T>
void BareLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<Bare>> owned;
    std::vector<Bare*> items;
    for (int64_t i = 0; i < state.range(0); ++i) {
        owned.push_back(std::make_unique<T>());
        items.push_back(owned.back().get());
    }
    for (auto _ : state)
        for (Bare* b : items) b->Tick();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
void BareVirtualLoop(benchmark::State& state) { BareLoop<BareCounter>(state); }
void BareVirtualLoopComponentSized(benchmark::State& state) { BareLoop<SizedCounter>(state); }

struct Ticker : engine::Component {
    int ticks = 0;
    void Update() override { benchmark::DoNotOptimize(++ticks); }
};

void UpdateDispatch(benchmark::State& state) {
    engine::Engine engine;
    engine.scenes().Register("Bench", [&](engine::Scene& s) {
        for (int64_t i = 0; i < state.range(0); ++i) s.CreateObject("t").AddComponent<Ticker>();
    });
    engine.scenes().LoadNow("Bench");
    engine.Step(1.0 / 60.0);  // everything has started
    engine::Scene& scene = *engine.activeScene();
    for (auto _ : state) scene.RunUpdate();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

struct Waiter : engine::Component {
    int steps = 0;
    engine::Routine Loop() {
        for (;;) {
            co_await engine::NextFrame();
            benchmark::DoNotOptimize(++steps);
        }
    }
    void Start() override { StartRoutine(Loop()); }
};

void RoutineResume(benchmark::State& state) {
    engine::Engine engine;
    engine.scenes().Register("Bench", [&](engine::Scene& s) {
        for (int64_t i = 0; i < state.range(0); ++i) s.CreateObject("w").AddComponent<Waiter>();
    });
    engine.scenes().LoadNow("Bench");
    engine.Step(1.0 / 60.0);
    engine::Scene& scene = *engine.activeScene();
    for (auto _ : state) {
        ++engine.time().frameCount;  // a new frame: every wait is over
        scene.routines().ResumeDue();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void TweenStep(benchmark::State& state) {
    engine::Engine engine;
    engine.scenes().Register("Bench", [](engine::Scene&) {});
    engine.scenes().LoadNow("Bench");
    engine::Scene& scene = *engine.activeScene();
    std::vector<float> values(static_cast<size_t>(state.range(0)));
    for (int64_t i = 0; i < state.range(0); ++i) {
        engine::GameObject& owner = scene.CreateObject("o");
        float* slot = &values[static_cast<size_t>(i)];
        scene.tweens().Play(engine::TweenSettings(&owner, 0.0f, 1.0f, 2.0f)
                                .SetEase(engine::Ease::OutQuad)
                                .SetLoops(-1, engine::LoopType::Yoyo)
                                .OnUpdate([slot](float v) { *slot = v; }));
    }
    engine.time().deltaTime = 1.0f / 60.0f;
    for (auto _ : state) {
        ++engine.time().frameCount;
        scene.tweens().Step();
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BareVirtualLoop)->Arg(10000)->Arg(1000);
BENCHMARK(BareVirtualLoopComponentSized)->Arg(10000)->Arg(1000);
BENCHMARK(UpdateDispatch)->Arg(10000);
BENCHMARK(RoutineResume)->Arg(1000);
BENCHMARK(TweenStep)->Arg(1000);
// The closing line adds each pass's ratio to a bare loop of virtual calls over as many objects.
int main(int argc, char** argv) {
    return bench_support::RunWithResultLine(argc, argv, "runtime_bench", [](bench_support::Figures& f) {
        auto ratio = [&](const char* run, const char* bare) {
            const double b = f.Nanoseconds(bare);
            return b > 0.0 ? f.Nanoseconds(run) / b : 0.0;
        };
        f.values["update_ratio"] = ratio("UpdateDispatch_10000", "BareVirtualLoop_10000");
        f.values["routine_ratio"] = ratio("RoutineResume_1000", "BareVirtualLoop_1000");
        f.values["tween_ratio"] = ratio("TweenStep_1000", "BareVirtualLoop_1000");
    });
}
