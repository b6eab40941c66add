#include "game/state/LoadingGame.h"

#include <cmath>

#include "game/state/StoredSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/TimedChange.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"

void LoadingGame::Start() {
    if (engine::ui::Image* bar = loadBar.get()) bar->SetFillAmount(0.0f);
    StartRoutine(Bar());
    StartRoutine(Hints());
}

engine::Routine LoadingGame::Bar() {
    // With no loading time the start screen comes in the starting frame.
    if (loadTime > 0.0f)
        co_await engine::TimedCount(engine::ChangePace::PerSecond(1.0f), 0.0f, loadTime, [this](float seconds) {
            if (engine::ui::Image* bar = loadBar.get()) bar->SetFillAmount(seconds / loadTime);
        });
    if (TextLabel* label = loadingText.get()) label->SetEnabled(false);
    // From here the start screen shows through the fading panel: a press must reach it.
    for (engine::ui::Graphic* graphic : gameObject().GetComponentsInChildren<engine::ui::Graphic>(true))
        graphic->raycastTarget = false;
    GameStart();
    StartRoutine(Fade());
}

void LoadingGame::ShowRandomHint() {
    // With no hints the label stays as it is rather than drawing from an empty list.
    if (textList.empty()) return;
    const int pick = engine::Random::Range(0, static_cast<int>(textList.size()));
    if (TextLabel* label = loadingText.get()) SetLabelText(*label, textList[static_cast<size_t>(pick)]);
}

engine::Routine LoadingGame::Hints() {
    ShowRandomHint();
    co_await engine::Seconds(2.0f);
    // Drawn independently of the first, so the same hint can come twice.
    ShowRandomHint();
}

void LoadingGame::GameStart() {
    started_ = true;
    if (StoredSettings::GetInt(StoredKeys::gameopened) > 0) {
        if (switchToBottom) switchToBottom();
    } else {
        if (engine::GameObject* hint = joystickTutorialGO.get()) hint->SetActive(true);
        if (engine::GameObject* hint = dropTheJunksGO.get()) hint->SetActive(true);
    }
}

engine::Routine LoadingGame::Fade() {
    // One second; the last frame shows the little the count went past 1.
    co_await engine::TimedCount(engine::ChangePace::PerSecond(1.0f), 0.0f, 1.0f, [this](float seconds) {
        const float alpha = std::abs(1.0f - seconds);
        for (const auto& ref : images)
            if (engine::ui::Graphic* image = ref.get()) image->SetAlpha(alpha);
    });
    gameObject().SetActive(false);
}
