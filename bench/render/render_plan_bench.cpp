// The CPU share of a rendered frame, measured with the null renderer (which plans exactly what
// the GL one submits): collecting renderers, frustum culling, sorting into instanced batches,
// particles. Counters report the draw calls and instances of the planned frame.
#include <benchmark/benchmark.h>

#include "bench/support/ResultLine.h"

#include <cmath>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"

namespace {

using namespace engine;

// `objects` renderers in 20 mesh/material combinations on a square grid, a tenth of them moving
// every frame, and `emitters` particle bursts of 40 each.
void BuildScene(Scene& scene, int objects, int emitters) {
    GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.transform().SetPosition({0, 60, 60});
    cameraObject.transform().LookAt({0, 0, 0});
    cameraObject.AddComponent<Camera>().fieldOfView = 70.0f;
    const std::shared_ptr<Mesh> shapes[5] = {
        std::make_shared<Mesh>(meshes::Box()), std::make_shared<Mesh>(meshes::RoundedBox(glm::vec3(1), 0.2f)),
        std::make_shared<Mesh>(meshes::Cylinder()), std::make_shared<Mesh>(meshes::Cone()),
        std::make_shared<Mesh>(meshes::Sphere())};
    std::shared_ptr<Material> looks[4];
    for (int i = 0; i < 4; ++i) looks[i] = Material::Lit({0.2f * i, 0.5f, 0.8f, 1.0f});
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(objects))));
    const float spacing = 80.0f / side;
    for (int i = 0; i < objects; ++i) {
        GameObject& o = scene.CreateObject("thing");
        o.transform().SetPosition({(i % side - side / 2) * spacing, 0.5f, (i / side - side / 2) * spacing});
        o.AddComponent<MeshRenderer>(shapes[i % 5], looks[(i % 20) / 5]);
    }
    for (int i = 0; i < emitters; ++i) {
        GameObject& o = scene.CreateObject("puff");
        o.transform().SetPosition({i * 2.0f - emitters, 1, 0});
        o.AddComponent<ParticleSystem>().Emit(40);
    }
}

void BM_PlanFrame(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    Engine engine;
    engine.scenes().Register("Bench", [&](Scene& s) { BuildScene(s, objects, 10); });
    engine.scenes().LoadNow("Bench");
    Scene& scene = *engine.activeScene();
    auto renderer = CreateNullRenderer();
    std::vector<Transform*> moving;
    for (const auto& o : scene.objects())
        if (o && o->name == "thing" && moving.size() * 10 < static_cast<size_t>(objects)) moving.push_back(&o->transform());
    float t = 0.0f;
    for (auto _ : state) {
        t += 0.016f;
        for (Transform* m : moving) m->SetLocalEulerAngles({0, t * 90.0f, 0});
        renderer->RenderFrame(scene, 540, 960);
        benchmark::DoNotOptimize(renderer->stats().instances);
    }
    state.counters["drawCalls"] = renderer->stats().drawCalls;
    state.counters["instances"] = renderer->stats().instances;
    state.SetComplexityN(objects);
}
BENCHMARK(BM_PlanFrame)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMicrosecond)->Complexity();

}  // namespace

SINKHOLE_BENCHMARK_MAIN("render_plan_bench")
