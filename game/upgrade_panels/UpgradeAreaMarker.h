#pragma once
// The bouncing marker over the upgrade area: it shows while one of the character's upgrades is
// affordable and the character has not stood in the area since one became affordable; standing
// in the area (filling or with the panel open) puts it away until nothing is affordable and
// then something is again. The target arrow is left to its own rules.
//
// Checked every frame (LateUpdate); `icon` is shown or hidden, its holder keeps bouncing.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class GameObject;
}
struct CharacterUpgradeSettings;
class UpgradeAreaCharacter;

class UpgradeAreaMarker : public engine::Component {
public:
    const CharacterUpgradeSettings* tables = nullptr;  // required
    engine::Ref<UpgradeAreaCharacter> area;           // required
    engine::Ref<engine::GameObject> icon;             // required

    // Whether one of the three character upgrades can be bought with the money there is now.
    bool AnyAffordable() const;
    bool shown() const { return shown_; }

    void Awake() override;
    void LateUpdate() override;

private:
    bool visited_ = false;  // stood in the area since an upgrade became affordable
    bool shown_ = false;
};
