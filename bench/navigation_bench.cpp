// Navigation costs: building the mesh for a 30 x 40 m platform with 20 buildings, and the
// per-frame queries game code makes on it (paths, moves along the surface, walking agents).
#include <benchmark/benchmark.h>

#include "bench/support/ResultLine.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationWorld.h"

namespace {

// Ground 30 x 40 m (top at y = 0) and 20 obstacles, boxes and cylinders, in a 5 x 4 grid.
void AddPlatform(engine::NavigationWorld& nav) {
    // The box is given by its centre and half extents: -0.25 + 0.25 puts the top at y = 0, and 15
    // and 20 are half of 30 and 40.
    nav.AddWalkableBox(glm::vec3(0.0f, -0.25f, 0.0f), glm::vec3(15.0f, 0.25f, 20.0f));
    for (int i = 0; i < 20; ++i) {
        // Column from the remainder, row from the integer division: i = 7 gives x = -12 + 6 * 2 =
        // 0 and z = -15 + 10 * 1 = -5.
        const float x = -12.0f + 6.0f * (i % 5);
        const float z = -15.0f + 10.0f * (i / 5);
        if (i % 3 == 0)
            nav.AddObstacleCylinder(glm::vec3(x, 0.0f, z), 1.0f, 2.5f);
        else
            nav.AddObstacleBox(glm::vec3(x, 1.5f, z), glm::vec3(1.5f, 1.5f, 1.0f + 0.2f * (i % 4)),
                               glm::angleAxis(glm::radians(15.0f * i), glm::vec3(0, 1, 0)));
    }
}

// An engine with one empty scene, so a benchmark pays only for what it adds. The scene pointer is
// taken after LoadNow and is not refreshed if another scene becomes active.
struct World {
    engine::Engine engine;
    engine::Scene* scene = nullptr;
    World() {
        engine.scenes().Register("Bench", [](engine::Scene&) {});
        engine.scenes().LoadNow("Bench");
        scene = engine.activeScene();
    }
    engine::NavigationWorld& nav() { return scene->System<engine::NavigationWorld>(); }
};

void BM_BuildPlatform30x40With20Obstacles(benchmark::State& state) {
    World world;
    engine::NavMeshBuildSettings settings;
    // The argument is in hundredths, since benchmark arguments are integers: 15 means a cell of
    // 0.15.
    settings.cellSize = static_cast<float>(state.range(0)) / 100.0f;
    world.nav().SetSettings(settings);
    AddPlatform(world.nav());
    for (auto _ : state) {
        // The sources stay the same between iterations, so the whole mesh has to be asked for each
        // time.
        benchmark::DoNotOptimize(world.nav().Build(/*fromScratch=*/true));
    }
    state.counters["polygons"] = world.nav().polygonCount();
}
BENCHMARK(BM_BuildPlatform30x40With20Obstacles)->Arg(10)->Arg(15)->Arg(20)->Unit(benchmark::kMillisecond);

// A 4 x 4 m building appears (and, untimed, goes again): only the tiles under it are rebuilt.
void BM_RebuildAfterABuildingAppears(benchmark::State& state) {
    World world;
    AddPlatform(world.nav());
    world.nav().Build();
    int tiles = 0;
    for (auto _ : state) {
        const engine::NavSourceId id = world.nav().AddObstacleBox(glm::vec3(3.0f, 1.5f, 5.0f), glm::vec3(2.0f, 1.5f, 2.0f));
        benchmark::DoNotOptimize(world.nav().Build());
        // Read before the clean-up below, whose own Build would replace the figure.
        tiles = world.nav().lastTilesRebuilt();
        // Taking the box out again, untimed, gives every iteration the same starting mesh;
        // otherwise boxes would pile up on one spot.
        state.PauseTiming();
        world.nav().RemoveSource(id);
        world.nav().Build();
        state.ResumeTiming();
    }
    state.counters["tilesRebuilt"] = tiles;
    state.counters["tiles"] = world.nav().tileCount();
}
BENCHMARK(BM_RebuildAfterABuildingAppears)->Unit(benchmark::kMillisecond);

void BM_FindPathAcrossThePlatform(benchmark::State& state) {
    World world;
    AddPlatform(world.nav());
    world.nav().Build();
    // The ends lie near opposite corners, about 47 m apart in a straight line, with the obstacle
    // grid between them.
    for (auto _ : state)
        benchmark::DoNotOptimize(world.nav().FindPath(glm::vec3(-14, 0, -19), glm::vec3(14, 0, 19)));
}
BENCHMARK(BM_FindPathAcrossThePlatform)->Unit(benchmark::kMicrosecond);

void BM_MoveAlongSurfaceOneFrameStep(benchmark::State& state) {
    World world;
    AddPlatform(world.nav());
    world.nav().Build();
    glm::vec3 p(-9.0f, 0.0f, -19.0f);
    float t = 0.0f;
    for (auto _ : state) {
        // The heading turns 0.01 rad per 0.1 m step, which unhindered is a circle of radius 10
        // around (-9, -9). That would reach x = -19, past the edge at -15, so the walk also meets
        // borders.
        t += 0.01f;
        p = world.nav().MoveAlongSurface(p, p + glm::vec3(std::cos(t), 0.0f, std::sin(t)) * 0.1f);
        benchmark::DoNotOptimize(p);
    }
}
BENCHMARK(BM_MoveAlongSurfaceOneFrameStep)->Unit(benchmark::kMicrosecond);

// One frame with N agents crossing the platform.
void BM_FrameWithWalkingAgents(benchmark::State& state) {
    World world;
    AddPlatform(world.nav());
    world.nav().Build();
    std::vector<engine::NavMeshAgent*> agents;
    for (int i = 0; i < state.range(0); ++i) {
        engine::GameObject& o = world.scene->CreateObject("Agent");
        o.transform().SetPosition(glm::vec3(-14.0f + 0.5f * (i % 50), 0.0f, -19.0f));
        agents.push_back(&o.AddComponent<engine::NavMeshAgent>());
    }
    int frame = 0;
    for (auto _ : state) {
        // The increment comes before the division in the body: the first pass sees 1 / 600 = 0 and
        // sends the agents to z = 19, pass 601 sees 601 / 600 = 1 and sends them back to -19. The
        // x targets mirror the starts, so paths cross.
        if (frame++ % 600 == 0)
            for (size_t i = 0; i < agents.size(); ++i)
                agents[i]->SetDestination(glm::vec3(14.0f - 0.5f * (i % 50), 0.0f, (frame / 600) % 2 ? -19.0f : 19.0f));
        world.engine.Step(1.0 / 60.0);
    }
}
BENCHMARK(BM_FrameWithWalkingAgents)->Arg(1)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace

SINKHOLE_BENCHMARK_MAIN("navigation_bench")
