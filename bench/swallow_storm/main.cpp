// The swallow storm workload (shared bench/WORKLOAD.md, sections 1-9 and 12) on our engine:
// an Engine and a Scene, boxes as game objects with BoxCollider + Rigidbody, the upper ground a
// MeshCollider whose rim the director rewrites every frame, the lower ground a static box tagged
// "Ground", item triggers as SphereCollider triggers. Headless, fixed 1/60 s frames; the engine's
// 0.02 s fixed step gives the 1000 physics steps of 1200 frames.
//
// Usage: swallow_storm [--mesh refit|rebuild] [--frames N] [--trace FILE]
// Prints one line starting with "RESULT " (key=value pairs, the same keys as the raw anchor).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "StormComponents.h"
#include "StormLayout.h"

namespace {

double NowSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
double CpuSeconds() {
    timespec ts;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec + ts.tv_nsec * 1e-9;
}

// Two systems on either side of the physics world's phase that time its steps.
struct StepClock {
    double started = 0.0;
    double seconds = 0.0;
};
struct StepClockStart : engine::SceneSystem {
    explicit StepClockStart(engine::Scene&) : SceneSystem(engine::SystemPhase::BeforePhysics) {}
    void FixedStep(float) override { clock->started = NowSeconds(); }
    StepClock* clock = nullptr;
};
struct StepClockEnd : engine::SceneSystem {
    explicit StepClockEnd(engine::Scene&) : SceneSystem(engine::SystemPhase::AfterPhysics) {}
    void FixedStep(float) override { clock->seconds += NowSeconds() - clock->started; }
    StepClock* clock = nullptr;
};

int Usage(const char* program) {
    std::fprintf(stderr, "usage: %s [--mesh refit|rebuild] [--frames N] [--trace FILE]\n", program);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    storm::StormState state;
    int frames = 1200;
    const char* tracePath = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--mesh") && i + 1 < argc) {
            const std::string mode = argv[++i];
            if (mode == "rebuild") state.rebuildMesh = true;
            else if (mode != "refit") {
                std::fprintf(stderr, "unknown mesh mode '%s' (refit or rebuild)\n", mode.c_str());
                return 2;
            }
        } else if (!std::strcmp(argv[i], "--trace") && i + 1 < argc) {
            tracePath = argv[++i];
        } else if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) {
            char* end = nullptr;
            const long n = std::strtol(argv[++i], &end, 10);
            if (!end || *end || n < 1 || n > 1000000) {
                std::fprintf(stderr, "--frames needs a whole number from 1 to 1000000, got '%s'\n", argv[i]);
                return 2;
            }
            frames = static_cast<int>(n);
        } else {
            return Usage(argv[0]);
        }
    }
    if (tracePath && !(state.trace = std::fopen(tracePath, "w"))) {
        std::fprintf(stderr, "cannot write the trace file '%s'\n", tracePath);
        return 2;
    }

    engine::Engine engine;
    engine.scenes().Register("Storm", [](engine::Scene&) {});
    engine.scenes().LoadNow("Storm");
    engine::Scene& scene = *engine.activeScene();
    StepClock stepClock;
    scene.System<StepClockStart>().clock = &stepClock;
    scene.System<StepClockEnd>().clock = &stepClock;
    engine::PhysicsWorld& world = engine::PhysicsWorld::Of(scene);
    world.SetGravity(glm::vec3(0.0f, -9.81f, 0.0f));

    // Upper ground (the mesh with the moving opening), then the lower ground, then the boxes.
    storm::HoleAt(0, state.hx, state.hz);
    storm::GroundMesh mesh = storm::MakeGroundMesh(state.hx, state.hz);
    engine::GameObject& upper = scene.CreateObject("UpperGround");
    auto& upperMesh = upper.AddComponent<engine::MeshCollider>();
    upperMesh.SetMesh(mesh.vertices, mesh.indices);

    engine::GameObject& lower = scene.CreateObject("LowerGround");
    lower.tag = "Ground";
    lower.transform().SetPosition(glm::vec3(0.0f, float(storm::kLowerTop - 0.5), -0.5f));
    lower.AddComponent<engine::BoxCollider>().SetSize(glm::vec3(40.0f, 1.0f, 23.0f));

    const std::vector<storm::BoxDescription> layout = storm::MakeLayout();
    std::vector<engine::Ref<storm::SwallowBox>> boxes;
    for (int i = 0; i < storm::kBoxes; ++i) {
        const storm::BoxDescription& s = layout[i];
        engine::GameObject& box = scene.CreateObject("Box");
        box.transform().SetPosition(glm::vec3(float(s.x), float(s.y), float(s.z)));
        box.AddComponent<engine::BoxCollider>().SetSize(glm::vec3(float(s.sx), float(s.sy), float(s.sz)));
        auto& body = box.AddComponent<engine::Rigidbody>();
        body.SetKinematic(true);
        body.SetAngularDrag(0.0f);  // no damping in this workload
        boxes.emplace_back(box.AddComponent<storm::SwallowBox>(state, i));
    }
    auto& director = scene.CreateObject("Director")
                         .AddComponent<storm::StormDirector>(state, upperMesh, mesh.vertices, mesh.indices, boxes);
    const double layoutSum = storm::LayoutChecksum(layout);
    const double pathSum = storm::PathChecksum(frames);
    world.SyncTransforms();  // build the Bullet objects now, outside the timed loop

    std::vector<double> frameSeconds;
    frameSeconds.reserve(frames);
    const int64_t steps0 = engine.fixedStepCount();
    const double wall0 = NowSeconds(), cpu0 = CpuSeconds();
    for (int f = 0; f < frames; ++f) {
        state.frame = f;
        const double t0 = NowSeconds();
        engine.Step(1.0 / 60.0);
        frameSeconds.push_back(NowSeconds() - t0);
    }
    const double wall = NowSeconds() - wall0, cpu = CpuSeconds() - cpu0;
    const int steps = static_cast<int>(engine.fixedStepCount() - steps0);

    int dynamic = 0;
    const int remaining = director.Remaining(&dynamic);
    int items = 0;
    for (engine::GameObject* o : scene.FindGameObjectsWithTag("Item")) items += o->GetComponent<engine::SphereCollider>() ? 1 : 0;
    std::vector<double> sorted = frameSeconds;
    std::sort(sorted.begin(), sorted.end());
    const size_t n = sorted.size();
    const double p99 = sorted[size_t(std::ceil(0.99 * n)) - 1];
    double sum = 0;
    for (double d : frameSeconds) sum += d;

    // The workload's invariants: every box accounted for, three triggers per landing, 1000 steps.
    const bool ok = remaining + state.landings + state.lost == storm::kBoxes && items == 3 * state.landings &&
                    state.triggers == items && steps == (5 * frames) / 6 &&
                    state.released == state.landings + state.lost + dynamic;
    std::printf(
        "RESULT swallow_storm impl=sinkhole mesh=%s frames=%d steps=%d wall_s=%.4f cpu_s=%.4f mean_ms=%.4f p99_ms=%.4f "
        "landings=%d fall_frames=%.2f remaining=%d released=%d lost=%d dynamic_left=%d triggers=%d mesh_ms=%.3f "
        "step_ms=%.3f layout=%.9f path=%.9f tris=%zu ok=%d\n",
        state.rebuildMesh ? "rebuild" : "refit", frames, steps, wall, cpu, 1000 * sum / n, 1000 * p99, state.landings,
        state.landings ? double(state.fallFrames) / state.landings : 0.0, remaining, state.released, state.lost, dynamic,
        items, 1000 * state.meshSeconds, 1000 * stepClock.seconds, layoutSum, pathSum, mesh.indices.size() / 3,
        ok ? 1 : 0);
    if (state.trace) std::fclose(state.trace);
    return ok ? 0 : 1;
}
