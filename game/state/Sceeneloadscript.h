#pragma once
// The boot scene's only component: hands over to the main scene on its first frame.
#include "platform/core/Component.h"

class Sceeneloadscript : public engine::Component {
public:
    void Start() override;
};
