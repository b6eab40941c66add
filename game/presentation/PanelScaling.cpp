/*
 * Opening and closing both hand the transform to BoingScale::ScaleTween; closing adds a completion
 * callback that deactivates this component's object, so that activating it again runs OnEnable and
 * springs it open.
 */
#include "game/presentation/PanelScaling.h"

#include "game/presentation/BoingScale.h"
#include "platform/core/GameObject.h"

engine::TweenId PanelScaling::ScaleEffectOpen(engine::Transform& prt, float value, float lastValue, float duration,
                                              engine::Ease type) {
    return BoingScale::ScaleTween(prt, value, lastValue, duration, type);
}

engine::TweenId PanelScaling::ScaleEffectClose(engine::Transform& prt, float value, float lastValue, float duration,
                                               engine::Ease type) {
    // The callback runs only when the tween completes, so it captures a Ref and tests it rather
    // than counting on the object still being there.
    engine::Ref<engine::GameObject> self(gameObject());
    return BoingScale::ScaleTween(prt, value, lastValue, duration, type, [self] {
        if (engine::GameObject* o = self.get()) o->SetActive(false);
    });
}

void PanelScaling::PanelClose() { ScaleEffectClose(transform(), 1.0f, 0.0f, 0.5f, engine::Ease::InElastic); }

void PanelScaling::OnEnable() { ScaleEffectOpen(transform(), 0.4f, 1.0f, 0.5f, engine::Ease::OutElastic); }
