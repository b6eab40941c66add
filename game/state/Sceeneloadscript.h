#pragma once
// The boot scene's only component: hands over to the main scene on its first frame, without
// waiting for the publisher SDK (whose initialisation it only listens for, and ignores).
#include "platform/core/Component.h"
#include "platform/core/Event.h"

class Sceeneloadscript : public engine::Component {
public:
    // At creation: listens for the SDK's initialisation when it is not initialised yet.
    void Awake() override;
    // First frame: loads "MainScene".
    void Start() override;
    // Stops listening.
    void OnDisable() override;

    bool listening() const { return token_ != 0; }

private:
    void OnInitialized() {}
    engine::EventToken token_ = 0;
};
