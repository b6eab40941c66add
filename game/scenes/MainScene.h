#pragma once
// The game's scenes: "Boot" hands over to "MainScene" on its first frame; "MainScene" is built
// from the designer data.
namespace engine {
class Engine;
class Scene;
}  // namespace engine
struct GameData;

// Registers "Boot" and "MainScene" with the engine's scene manager. `data` must outlive the
// engine's scenes.
void RegisterGameScenes(engine::Engine& engine, const GameData& data);
void BuildMainScene(engine::Scene& scene, const GameData& data);
