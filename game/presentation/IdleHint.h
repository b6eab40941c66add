#pragma once
// A hint that comes up when the screen has gone untouched for a while: `hint` shows once the
// pointer has been up for `idleSeconds` of scaled time in a row while `offer` says the player may
// need it (unset: always), and hides again at the next press or as soon as `offer` says no; the
// wait then starts over. The game uses it for the hand that shows a new player how to steer.
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class GameObject;
}

class IdleHint : public engine::Component {
public:
    engine::Ref<engine::GameObject> hint;
    float idleSeconds = 4.0f;
    std::function<bool()> offer;

    bool showing() const { return showing_; }

    // First frame: hides the hint.
    void Start() override;
    // Every frame: counts the untouched time and shows or hides the hint.
    void Update() override;

private:
    void Show(bool visible);
    float idle_ = 0.0f;
    bool showing_ = false;
};
