/*
 * Works out a run's results as differences: the start of a countdown stores the running swallowed
 * and earned counters, and the card shows how far they have grown since. The timer's two events
 * drive it. One routine handle keeps a single card sequence alive at a time, and a new countdown
 * drops a sequence still under way.
 */
#include "game/hole/RunTally.h"

#include <algorithm>

#include "game/hole/EnvironmentList.h"
#include "game/hole/Environments.h"
#include "game/hole/HoleTimer.h"
#include "game/presentation/GameSounds.h"
#include "game/presentation/PanelScaling.h"
#include "game/state/ProgressCounters.h"
#include "platform/core/GameObject.h"
#include "platform/core/Wiring.h"
#include "platform/ui/Text.h"

void RunTally::Awake() {
    engine::RequireSet(*this, timer.get(), "timer");
    engine::RequireSet(*this, environments.get(), "environments");
    engine::RequireSet(*this, timeUpGO.get(), "timeUpGO");
    engine::RequireSet(*this, tallyGO.get(), "tallyGO");
    engine::RequireSet(*this, swallowedText.get(), "swallowedText");
    engine::RequireSet(*this, earnedText.get(), "earnedText");
    engine::RequireSet(*this, clearedText.get(), "clearedText");
}

void RunTally::Start() {
    timer->runStarted.Add(*this, [this] { RunStarted(); });
    timer->timeUp.Add(*this, [this] { TimeUp(); });
}

int RunTally::ClearedPercent() const {
    const EnvironmentList& list = *environments;
    // The third list adds at most kMainTier2 to the total, however long it is.
    const size_t total = list.L1environments.size() + list.L2environments.size() +
                         std::min(list.L3environments.size(), static_cast<size_t>(EnvironmentList::kMainTier2));
    if (total == 0) return 0;
    const size_t standing = static_cast<size_t>(std::max(0, list.ActiveCount()));
    // Standing is capped at the total so the unsigned subtraction can't wrap: 13 standing of 40
    // gives 2700 / 40 = 67, and 45 standing gives 0.
    return static_cast<int>(100 * (total - std::min(standing, total)) / total);
}

void RunTally::RunStarted() {
    swallowedAtStart_ = Environments::swallowedCount;
    earnedAtStart_ = ProgressCounters::moneyEarned;
    if (showing_) StopRoutine(showing_);
    showing_ = 0;
    timeUpGO->SetActive(false);
    tallyGO->SetActive(false);
}

void RunTally::TimeUp() {
    timeUpGO->SetActive(true);
    GameSounds::Play(GameSound::TimeUp);
    if (showing_) StopRoutine(showing_);
    showing_ = StartRoutine(ShowTally());
}

engine::Routine RunTally::ShowTally() {
    co_await engine::Seconds(tallyDelay);
    timeUpGO->SetActive(false);
    // What is still falling lands on the way down: counted when the card shows.
    swallowedText->SetText(std::to_string(Environments::swallowedCount - swallowedAtStart_));
    earnedText->SetText("$" + std::to_string(ProgressCounters::moneyEarned - earnedAtStart_));
    clearedText->SetText(std::to_string(ClearedPercent()) + "%");
    tallyGO->SetActive(true);
    GameSounds::Play(GameSound::RunTally);
    co_await engine::Seconds(tallySeconds);
    // With a PanelScaling the card closes through it; otherwise it is switched off at once.
    if (auto* spring = tallyGO->GetComponent<PanelScaling>()) spring->PanelClose();
    else tallyGO->SetActive(false);
    // Cleared so that the next run doesn't try to stop a routine that has already finished.
    showing_ = 0;
}
