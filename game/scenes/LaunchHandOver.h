#pragma once
// Play's start at a scene load, until the loading screen takes it over: a returning player
// ("gameopened" above 0) goes down to the character platform at once; on a first launch the
// steering tutorial and the first-launch hint are shown, the hole camera stays live and the
// start screen's PLAY starts the first hole run. Runs once, on its first frame.
#include "platform/core/Component.h"

class LaunchHandOver : public engine::Component {
public:
    void Start() override;
};
