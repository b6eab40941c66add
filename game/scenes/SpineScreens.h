#pragma once
// The five screens of the game flow (start, in-game with the money counter and level label,
// finish, fail, pause) as UI under one canvas, wired to the UI manager's button operations.
// The pause button (top right of the in-game screen) pauses and opens the pause panel: sound
// on/off, vibration on/off (stored at once, GameSettings.h) and resume.
namespace engine {
class GameObject;
class Scene;
namespace ui {
class RectTransform;
}
}  // namespace engine
class UIManager;
class GameManager;
class LevelManager;

struct SpineScreensRig {
    engine::GameObject* canvas = nullptr;
    engine::GameObject* startCanvas = nullptr;
    engine::GameObject* ingameCanvas = nullptr;
    engine::GameObject* finishCanvas = nullptr;
    engine::GameObject* failCanvas = nullptr;
    engine::GameObject* pauseMenu = nullptr;
    engine::ui::RectTransform* moneyCounter = nullptr;  // the money pill at the top of the in-game screen
};

// Builds the canvas and the screens, fills in the manager's screen references and the level
// manager's label. The start screen starts hidden (the game manager shows it 0.2 s in).
SpineScreensRig BuildSpineScreens(engine::Scene& scene, UIManager& ui, GameManager& game, LevelManager& levels);
