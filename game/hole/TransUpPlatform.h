#pragma once
// The transfer pad on the character platform: the character stands on it for 2 s and play goes
// up to the hole. The charge shows on `_slider` and the particle effect plays while it runs;
// leaving cancels it and the slider slides back to 0 in 0.25 s. When it fires, the carried items
// are thrown off, the character walks to `characterTargetPosTR` on its own, SwitchToUp runs and
// the pad's collider is off for 2 s. A new charge needs the character to leave the pad (while it
// reacts to triggers) and step on again.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace engine {
class Collider;
class ParticleSystem;
class Transform;
namespace ui {
class Slider;
}
}  // namespace engine

class TransUpPlatform : public engine::Component {
public:
    static constexpr float kChargeSeconds = 2.0f;

    engine::Ref<engine::ParticleSystem> blinkUpPaticle;
    engine::Ref<engine::Transform> characterTargetPosTR;  // required, on the walkable ground
    engine::Ref<engine::ui::Slider> _slider;
    bool transActive = false;
    bool transOpened = false;
    bool switchActive = true;
    bool triggerActive = true;

    void Awake() override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    engine::Routine CooldownActive(float time);
    engine::Routine CooldownPasive();
    engine::Routine SetCollider();
    void TransUpPlatformOpen();
    void SetSlider(float value);
};
