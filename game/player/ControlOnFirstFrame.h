#pragma once
// Gives the character control on its first frame (when there is no start screen to wait for),
// then removes itself.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

class PlayerController;

class ControlOnFirstFrame : public engine::Component {
public:
    engine::Ref<PlayerController> player;
    void Start() override;
};
