// The player character's per-frame cost. Every steering move goes along the navigation mesh, so
// the cost of a controlled frame should hardly grow with the number of obstacles on the platform.
//
//   BM_PlayerSteeringFrame/N   a headless frame of a joystick-steered player walking circles on
//                              a 20 x 30 platform with N box obstacles (pointer held, dragging)
//   BM_CharacterPlatformFrame  a headless frame of the game's own character platform (real data:
//                              props, the magnet, the stack, the scatter) with the player walking
#include <benchmark/benchmark.h>

#include "bench/support/ResultLine.h"

#include <cmath>
#include <filesystem>

#include "game/player/PlayerBuilder.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerSettingsData.h"
#include "game/scenes/CharacterPlatform.h"
#include "game/scenes/CharacterPlatformData.h"
#include "game/scenes/GameData.h"
#include "game/state/Globals.h"
#include "game/upgrades/CharacterUpgradeSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavMeshWalkable.h"
#include "platform/navigation/NavigationWorld.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A held pointer that circles the press point, so the character keeps turning and walking.
struct CirclingPointer {
    void Begin(engine::ScriptedInput& input) { input.Press(centre); }
    void Next(engine::ScriptedInput& input) {
        angle += 0.02f;
        input.Hold(centre + glm::vec2(std::cos(angle), std::sin(angle)) * 120.0f);
    }
    glm::vec2 centre{270.0f, 480.0f};
    float angle = 0.0f;
};

struct SteeringScene {
    explicit SteeringScene(int obstacles) {
        Globals::Reset();
        engine::Random::Seed(3);
        engine.SetInputSource(&input);
        engine.scenes().Register("Bench", [](engine::Scene&) {});
        engine.scenes().LoadNow("Bench");
        engine::Scene& scene = *engine.activeScene();
        engine::GameObject& ground = scene.CreateObject("Ground");
        ground.AddComponent<engine::NavMeshWalkable>(glm::vec3(10.0f, 0.5f, 15.0f), glm::vec3(0.0f, -0.5f, 0.0f));
        for (int i = 0; i < obstacles; ++i) {
            engine::GameObject& box = scene.CreateObject("Obstacle");
            box.transform().SetPosition({engine::Random::Range(-8.0f, 8.0f), 0.0f, engine::Random::Range(-13.0f, 13.0f)});
            box.AddComponent<engine::NavMeshObstacle>(glm::vec3(0.5f, 1.0f, 0.5f), glm::vec3(0.0f, 1.0f, 0.0f));
        }
        scene.System<engine::NavigationWorld>().Build();
        BuildPlayer(scene, settings, upgrades, {{0.0f, 0.0f, 0.0f}, 0.0f});
        engine.Step(kFrame);
        PlayerController::Instance->GameStart();
        pointer.Begin(input);
        engine.Step(kFrame);
    }
    ~SteeringScene() {
        engine.scenes().UnloadActive();
        Globals::Reset();
    }
    PlayerSettings settings;
    CharacterUpgradeSettings upgrades;
    engine::Engine engine;
    engine::ScriptedInput input;
    CirclingPointer pointer;
};

void BM_PlayerSteeringFrame(benchmark::State& state) {
    SteeringScene s(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        s.pointer.Next(s.input);
        s.engine.Step(kFrame);
    }
    state.counters["obstacles"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_PlayerSteeringFrame)->Arg(0)->Arg(8)->Arg(32)->Arg(128)->Unit(benchmark::kMicrosecond);

void BM_CharacterPlatformFrame(benchmark::State& state) {
    static const CharacterPlatformData data =
        LoadCharacterPlatformData(FindDataDir("", std::filesystem::read_symlink("/proc/self/exe")));
    Globals::Reset();
    engine::Random::Seed(3);
    engine::Engine engine;
    engine::ScriptedInput input;
    engine.SetInputSource(&input);
    engine.scenes().Register("Bench", [](engine::Scene& scene) { BuildCharacterPlatform(scene, data, nullptr); });
    engine.scenes().LoadNow("Bench");
    engine.RunFrames(120, kFrame);  // control given, the scatter settled
    CirclingPointer pointer;
    pointer.Begin(input);
    engine.Step(kFrame);
    for (auto _ : state) {
        pointer.Next(input);
        engine.Step(kFrame);
    }
    engine.scenes().UnloadActive();
    Globals::Reset();
}
BENCHMARK(BM_CharacterPlatformFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

SINKHOLE_BENCHMARK_MAIN("player_bench")
