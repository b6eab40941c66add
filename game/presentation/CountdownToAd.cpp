#include "game/presentation/CountdownToAd.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/TimedChange.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

void CountdownToAd::Awake() {
    Initial();
    CounterStart();
}

void CountdownToAd::Initial() {
    // Hierarchy order, keeping the last active one of each kind. Active means on an active object
    // and enabled: at creation inside a scene build the children may not be awoken yet.
    slider.reset();
    // Each match overwrites the one before, so the last remains; with no match the Ref stays
    // empty.
    for (engine::ui::Slider* s : gameObject().GetComponentsInChildren<engine::ui::Slider>())
        if (s->enabled() && s->gameObject().activeInHierarchy()) slider = s;
    counterText.reset();
    for (engine::ui::Text* t : gameObject().GetComponentsInChildren<engine::ui::Text>())
        if (t->enabled() && t->gameObject().activeInHierarchy()) counterText = t;
}

void CountdownToAd::CounterStart() {
    StartRoutine(Digits());
    StartRoutine(Drain());
}

void CountdownToAd::SelfActive(bool active) { gameObject().SetActive(active); }

engine::Routine CountdownToAd::Digits() {
    int counter = time;
    while (counter > 0) {
        if (engine::ui::Text* label = counterText.get()) label->SetText(std::to_string(counter));
        --counter;
        co_await engine::Seconds(1.0f);
    }
    if (engine::ui::Text* label = counterText.get()) label->SetText("0");
    co_await engine::Seconds(0.1f);
    // Has to stay last: deactivating the object leads to OnDisable, which stops both routines,
    // including this one.
    gameObject().SetActive(false);
}

engine::Routine CountdownToAd::Drain() {
    const auto total = static_cast<float>(time);
    if (total <= 0.0f) co_return;  // nothing to drain: the slider stays as it is
    co_await engine::TimedCount(engine::ChangePace::PerSecond(1.0f), 0.0f, total, [&](float seconds) {
        if (engine::ui::Slider* s = slider.get()) s->SetValue(1.0f - seconds / total);
    });
}
