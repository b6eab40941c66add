#pragma once
// Shows `target` while play is on the hole platform and hides it on the character platform (the
// countdown pill), checked every frame (LateUpdate) against PlatformSwitchManager::holeInPlay.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class GameObject;
}

class ShownWhileHoleInPlay : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;
    void LateUpdate() override;
};
