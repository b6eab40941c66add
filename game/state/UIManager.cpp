/*
 * Raises the level events for the buttons, switches the canvases and carries a money change
 * through to the label, the store and the upgrade panels. MoneyUpdate is the centre: it sets
 * Globals::moneyAmount first, and what follows works from that global. The counting routine setVal
 * re-reads it on every frame instead of keeping its own target.
 */
#include "game/state/UIManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "game/state/Globals.h"
#include "game/state/ProgressCounters.h"
#include "game/state/StoredSettings.h"
#include "platform/core/Time.h"

using ObserverSystem::NotificationType;

namespace {
void Show(const engine::Ref<engine::GameObject>& screen, bool visible) {
    if (engine::GameObject* o = screen.get()) o->SetActive(visible);
}
}  // namespace

int32_t AddMoney(int32_t total, int32_t change) {
    // Adding in 64 bits cannot overflow, so the clamp sees the true sum: 2147483647 + 1 comes back
    // as 2147483647.
    int64_t sum = static_cast<int64_t>(total) + change;
    sum = std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    return static_cast<int32_t>(sum);
}

void UIManager::StartLevelButton() {
    OnLevelStart.Invoke();
    Notify(NotificationType::Start);
}
void UIManager::NextLevelButton() { OnNextLevel.Invoke(); }
void UIManager::pauseLevelButton() { OnGamePaused.Invoke(); }
void UIManager::OpenPauseMenu() {
    pauseLevelButton();
    Show(pauseMenu, true);
}
void UIManager::resumeLevelButton() {
    OnGameResume.Invoke();
    Show(pauseMenu, false);
}
void UIManager::RestartLevelButton() { OnLevelRestart.Invoke(); }

void UIManager::StartLevel() {
    Show(startCanvas, false);
    Show(ingameCanvas, true);
}
void UIManager::FinishLevel() {
    Show(ingameCanvas, false);
    Show(finishCanvas, true);
}
void UIManager::FailLevel() {
    Show(ingameCanvas, false);
    Show(failCanvas, true);
}

void UIManager::MoneyUpdate(int miktar) {
    int32_t previous = Globals::moneyAmount;
    Globals::moneyAmount = AddMoney(Globals::moneyAmount, miktar);
    // Purchases leave the earned counter alone, and a gain counts only as far as the total really
    // rose: 2147483000 plus 1000 stops at the limit and adds 647.
    if (Globals::moneyAmount > previous) ProgressCounters::moneyEarned += Globals::moneyAmount - previous;
    StartRoutine(setVal(previous));
    StoredSettings::SetInt(StoredKeys::money, Globals::moneyAmount);
    // Raised last because the panels' checks compare prices with Globals::moneyAmount, which must
    // already hold the new total.
    characterUpgradeCheck.Invoke();
    holeUpgradeCheck.Invoke();
}

void UIManager::WriteCounter(int32_t value) {
    if (TextLabel* label = inGameScoreText.get()) SetLabelText(*label, std::to_string(value));
}

// Counts the label from the old total to the current one in pi/2 seconds of scaled time. A newer
// change takes the ticket: an animation that is already counting then writes the final total and
// ends; one still taking the ticket itself takes it again and counts alongside.
engine::Routine UIManager::setVal(int32_t previousTotal) {
    co_await moneySetActive_.Take();
    double progress = 0.0;
    for (;;) {
        if (!moneySetActive_.Held()) {
            WriteCounter(Globals::moneyAmount);
            co_return;
        }
        progress += 2.0 * engine::Time::deltaTime() / std::numbers::pi;
        double k = std::clamp(progress, 0.0, 1.0);
        // From 100 to 200 the label shows 125 at k = 0.25; a purchase from 200 to 150 shows 175 at
        // k = 0.5. Doubles keep the difference of two 32-bit totals from overflowing.
        double shown = previousTotal + (static_cast<double>(Globals::moneyAmount) - previousTotal) * k;
        WriteCounter(static_cast<int32_t>(std::trunc(shown)));
        co_await engine::NextFrame();
        if (progress >= 1.0) {
            WriteCounter(Globals::moneyAmount);
            co_return;
        }
    }
}
