#pragma once
// The trigger volume at the hole's centre, moving with it. An object whose tier the hole can take
// is released to physics and pulled in when it enters; one it cannot take shakes while it stays
// inside. A pulled object that slides out above the ground and stays out for 1 s is frozen again
// 0.5 s later.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

class Environments;

class Dedector : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    engine::Routine EnvironmentRB_Set(engine::Ref<Environments> collectable);
};
