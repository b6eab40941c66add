#pragma once
// Drives the game flow of the main scene: loads money and level, shows the start screen, handles
// the screens' buttons and shows the finish or fail screen a second after Win or Fail.
//
// At creation it also applies the player's sound and vibration settings (GameSettings.h).
// Pause sets the time scale to 0 and resume restores the scale captured at creation; paused()
// is true in between (the executable stops redrawing a still frame then). The window losing the
// focus (or hidden, minimised) and Escape open the pause panel; Escape on it resumes.
#include "game/state/LevelManager.h"
#include "game/state/ObserverSystem.h"
#include "game/state/UIManager.h"

class GameManager : public ObserverSystem::Observer {
public:
    static inline GameManager* Instance = nullptr;

    engine::Ref<LevelManager> lvlManager;
    engine::Ref<UIManager> ui;
    float firstTime = 1.0f;  // the time scale at creation; restored on resume

    void MoneyUpdate(int miktar);
    void GetMoney();
    void OnLevelRestart();
    void onLevelPause();
    void onLevelResume();
    bool paused() const { return paused_; }
    void failLevelbutton();
    void WinState();
    void FailState();
    void OnNotify(ObserverSystem::NotificationType notificationType) override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnLevelStart();
    void OnNextLevel();
    engine::Routine ShowStartScreen();
    engine::Routine After(float seconds, void (GameManager::*call)());
    bool paused_ = false;
};
