/*
 * Animates an object's uniform scale by handing a number tween to the scene's tween player.
 * ScaleTween does the work and ScaleEffectTR forwards to it without a completion callback.
 */
#include "game/presentation/BoingScale.h"

#include <cmath>
#include <stdexcept>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

engine::TweenId BoingScale::ScaleTween(engine::Transform& prt, float value, float lastValue, float duration,
                                       engine::Ease type, std::function<void()> onComplete) {
    // Written as a negated comparison so that NaN, which fails every comparison, is refused too;
    // zero is accepted.
    if (!(duration >= 0.0f)) throw std::invalid_argument("BoingScale: the duration must be 0 or more seconds");
    engine::GameObject& owner = prt.gameObject();
    engine::TweenSettings tween(&owner, value, lastValue, duration);
    tween.SetEase(type);
    // The callback outlives this call, so it holds a Ref and checks it on each step instead of
    // keeping the reference `prt`.
    engine::Ref<engine::Transform> target(prt);
    tween.OnUpdate([target](float v) {
        if (engine::Transform* t = target.get()) t->SetLocalScale(glm::vec3(v));
    });
    if (onComplete) tween.OnComplete(std::move(onComplete));
    return owner.scene().tweens().Play(std::move(tween));
}

engine::TweenId BoingScale::ScaleEffectTR(engine::Transform& prt, float value, float lastValue, float duration,
                                          engine::Ease type) const {
    return ScaleTween(prt, value, lastValue, duration, type);
}
