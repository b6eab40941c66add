#pragma once
// The screens, the money counter and the single entry through which money changes.
//
// Buttons on the screens call the public button operations; they raise the five events that the
// game manager handles, and the start button also notifies the hub's observers (Start).
#include "game/state/ObserverSystem.h"
#include "game/state/UiTypes.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/LatestWins.h"
#include "platform/core/Routine.h"

class UIManager : public ObserverSystem::Subject {
public:
    engine::Event<> OnLevelStart, OnNextLevel, OnLevelRestart, OnGamePaused, OnGameResume;

    // Screens
    engine::Ref<engine::GameObject> startCanvas, ingameCanvas, finishCanvas, failCanvas, pauseMenu;
    engine::Ref<TextLabel> inGameScoreText;

    void StartLevelButton();
    void NextLevelButton();
    void pauseLevelButton();
    void resumeLevelButton();
    void RestartLevelButton();
    // The pause button's whole act: pauseLevelButton, then shows pauseMenu. Also where a phone
    // pauses by itself (the game manager calls it when the window loses the focus).
    void OpenPauseMenu();
    void StartLevel();
    void FinishLevel();
    void FailLevel();

    // Adds `miktar` (negative for a purchase) to the money total, stores the new total, animates
    // the counter from the old total, and lets both upgrade panels re-check what is affordable.
    // The total saturates at the 32-bit limits instead of wrapping around.
    void MoneyUpdate(int miktar);

    bool moneySetActive() const { return moneySetActive_.Held(); }

    // The upgrade panels' affordability checks, raised after every money change: the character
    // panel's first, then the hole panel's, whatever order the panels subscribe in. A panel
    // subscribes bound to itself, so its check goes with it:
    //     UIManager::characterUpgradeCheck.Add(*this, [this] { isEnoughMoney(); });
    static inline engine::Event<> characterUpgradeCheck;
    static inline engine::Event<> holeUpgradeCheck;

private:
    engine::Routine setVal(int32_t previousTotal);
    void WriteCounter(int32_t value);
    engine::LatestWins moneySetActive_;  // the latest counter animation's ticket
};

// Saturating add for the money total.
int32_t AddMoney(int32_t total, int32_t change);
