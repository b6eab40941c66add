/*
 * Turns UI events, win and fail notices and key presses into screen changes, level progress and
 * pausing. Awake loads the money and binds the UI handlers; Start then sets up the level, the
 * labels and the observer registration. Progress is written to the globals and the store before
 * the scene reloads, so the reloaded scene finds the new level there. Pausing sets the time scale
 * to zero, and the paused flag decides what Escape does.
 */
#include "game/state/GameManager.h"

#include <string>

#include "game/state/GameSettings.h"
#include "game/state/Globals.h"
#include "game/state/StoredSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/store/KeyValueStore.h"

using ObserverSystem::NotificationType;

void GameManager::MoneyUpdate(int miktar) { ui->MoneyUpdate(miktar); }
void GameManager::GetMoney() { ui->MoneyUpdate(50000); }

void GameManager::Awake() {
    Globals::moneyAmount = StoredSettings::GetInt(StoredKeys::money);
    // Kept for onLevelResume, which returns to this scale instead of assuming 1.
    firstTime = engine::Time::timeScale();
    GameSettings::Apply();
    if (UIManager* u = ui.get()) {
        // Bound to this manager: the handlers go with it.
        u->OnLevelStart.Add(*this, [this] { OnLevelStart(); });
        u->OnNextLevel.Add(*this, [this] { OnNextLevel(); });
        u->OnLevelRestart.Add(*this, [this] { OnLevelRestart(); });
        u->OnGamePaused.Add(*this, [this] { onLevelPause(); });
        u->OnGameResume.Add(*this, [this] { onLevelResume(); });
    }
    Instance = this;
}

void GameManager::OnDestroy() {
    // Clears the pointer only if it still names this manager, so one that has since taken its
    // place stays registered.
    if (Instance == this) Instance = nullptr;
}

void GameManager::Start() {
    if (LevelManager* levels = lvlManager.get()) levels->levelInit();
    engine::Time::SetTargetFrameRate(60);
    if (UIManager* u = ui.get()) {
        if (TextLabel* label = u->inGameScoreText.get()) SetLabelText(*label, std::to_string(Globals::moneyAmount));
        if (engine::GameObject* screen = u->finishCanvas.get()) screen->SetActive(false);
        if (engine::GameObject* screen = u->failCanvas.get()) screen->SetActive(false);
    }
    if (ObserverSystem::ObserverManager::Instance)
        ObserverSystem::ObserverManager::Instance->RegisterObserver(*this, ObserverSystem::SubjectType::GameState);
    StartRoutine(ShowStartScreen());
}

engine::Routine GameManager::ShowStartScreen() {
    co_await engine::Seconds(0.2f);
    if (engine::GameObject* screen = ui->startCanvas.get()) screen->SetActive(true);
}

void GameManager::Update() {
    using engine::Input;
    using engine::Key;
    if (Input::GetKeyDown(Key::X) && ObserverSystem::ObserverManager::Instance)
        ObserverSystem::ObserverManager::Instance->RemoveObserver(*this);
    if (Input::GetKeyDown(Key::Space)) ui->MoneyUpdate(1000);
    // Where a phone pauses: the window losing the focus or going out of sight, and the back
    // button (Escape), which closes the panel again.
    if (UIManager* u = ui.get()) {
        // The flag keeps a lost focus from opening the menu again while paused, and the else lets
        // one Escape press either open or close it, not both. The flag itself changes in
        // onLevelPause and onLevelResume.
        if (!paused_ && (Input::focusLost() || Input::GetKeyDown(Key::Escape)))
            u->OpenPauseMenu();
        else if (paused_ && Input::GetKeyDown(Key::Escape))
            u->resumeLevelButton();
    }
}

void GameManager::OnLevelStart() {
    if (engine::GameObject* screen = ui->startCanvas.get()) screen->SetActive(false);
    if (engine::GameObject* screen = ui->ingameCanvas.get()) screen->SetActive(true);
}

// Advances two numbers: currentLevel keeps counting up and stops at its limit, while
// currentLevelIndex is the position in the level list. With a LevelCount of 10, index 9 becomes
// 10, which is past the end, so a new index from 0 to 8 is drawn.
void GameManager::OnNextLevel() {
    Globals::currentLevel = SaturatingAdd(Globals::currentLevel, 1);
    StoredSettings::SetInt(StoredKeys::levelIndex, Globals::currentLevel);
    Globals::currentLevelIndex += 1;
    // Past the end of the list the next level is drawn from all but the last one.
    if (Globals::currentLevelIndex > Globals::LevelCount - 1)
        Globals::currentLevelIndex = engine::Random::Range(0, Globals::LevelCount - 1);
    // Stored after the draw, so that the saved index is the one actually chosen.
    StoredSettings::SetInt(StoredKeys::level, Globals::currentLevelIndex);
    // The next city starts fresh, also when the draw picks one played before.
    if (LevelManager* levels = lvlManager.get();
        levels && Globals::currentLevelIndex >= 0 && Globals::currentLevelIndex < static_cast<int32_t>(levels->level_set.size()))
        ForgetLevelKeys(levels->level_set[static_cast<size_t>(Globals::currentLevelIndex)]);
    // Comes last: the index must be saved and the level's old keys forgotten before the scene is
    // built again.
    scene().engine().scenes().ReloadActiveScene();
}

// Loads the same scene by name without touching the level numbers or the level's stored keys.
void GameManager::OnLevelRestart() { scene().engine().scenes().LoadScene(scene().name()); }
void GameManager::onLevelPause() {
    engine::Time::SetTimeScale(0.0f);
    paused_ = true;
    // A paused phone may go to the background and back its files up: the main file alone should
    // then hold everything.
    StoredSettings::Store().RequestCheckpoint();
}
void GameManager::onLevelResume() {
    engine::Time::SetTimeScale(firstTime);
    paused_ = false;
}

// Saves the current level numbers without advancing them, so the failed level remains the stored
// one.
void GameManager::failLevelbutton() {
    StoredSettings::SetInt(StoredKeys::levelIndex, Globals::currentLevel);
    StoredSettings::SetInt(StoredKeys::level, Globals::currentLevelIndex);
}

void GameManager::WinState() {
    if (engine::GameObject* screen = ui->finishCanvas.get()) screen->SetActive(true);
}
void GameManager::FailState() {
    if (engine::GameObject* screen = ui->failCanvas.get()) screen->SetActive(true);
}

// Shows the matching card a second after the notice; kinds other than Win and Fail are ignored.
void GameManager::OnNotify(NotificationType notificationType) {
    if (notificationType == NotificationType::Win) StartRoutine(After(1.0f, &GameManager::WinState));
    else if (notificationType == NotificationType::Fail) StartRoutine(After(1.0f, &GameManager::FailState));
}

// Takes a member function so that one routine serves both cards. The screen is looked up only when
// the wait is over, inside the called function.
engine::Routine GameManager::After(float seconds, void (GameManager::*call)()) {
    co_await engine::Seconds(seconds);
    (this->*call)();
}
