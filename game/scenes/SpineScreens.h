#pragma once
// The five screens of the game flow (start, in-game with the money counter and level label,
// finish, fail, pause) as UI under one canvas, wired to the UI manager's button operations.
namespace engine {
class Scene;
}
class UIManager;
class GameManager;
class LevelManager;

// Builds the canvas and the screens, fills in the manager's screen references and the level
// manager's label. The start screen starts hidden (the game manager shows it 0.2 s in).
void BuildSpineScreens(engine::Scene& scene, UIManager& ui, GameManager& game, LevelManager& levels);
