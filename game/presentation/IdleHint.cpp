/*
 * Shows a hint once the screen has gone untouched for idleSeconds, and hides it on a touch or when
 * `offer` declines.
 */
#include "game/presentation/IdleHint.h"

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"

void IdleHint::Start() { Show(false); }

void IdleHint::Update() {
    const bool touched = engine::Input::GetMouseButton(0) || engine::Input::GetMouseButtonDown(0) ||
                         engine::Input::GetMouseButtonUp(0);
    // An unset `offer` counts as consent. Either condition restarts the wait from zero.
    if (touched || (offer && !offer())) {
        idle_ = 0.0f;
        Show(false);
        return;
    }
    idle_ += engine::Time::deltaTime();
    if (idle_ >= idleSeconds) Show(true);
}

void IdleHint::Show(bool visible) {
    showing_ = visible;
    // Update calls this each frame, so SetActive is reached only on a change.
    if (engine::GameObject* h = hint.get(); h && h->activeSelf() != visible) h->SetActive(visible);
}
