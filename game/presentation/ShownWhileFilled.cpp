/*
 * Each LateUpdate compares the slider's value with 0.001 and switches the bar's object only when
 * its active state differs.
 */
#include "game/presentation/ShownWhileFilled.h"

#include "platform/ui/Slider.h"

void ShownWhileFilled::LateUpdate() {
    engine::ui::Slider* s = slider.get();
    engine::GameObject* b = bar.get();
    if (!s || !b) return;
    const bool show = s->value() > 0.001f;
    if (b->activeSelf() != show) b->SetActive(show);
}
