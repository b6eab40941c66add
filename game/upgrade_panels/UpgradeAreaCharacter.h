#pragma once
// The upgrade area on the character platform: a trigger volume that opens the character upgrade
// panel when the character stands in it for 2 s (a slider fills meanwhile). Leaving earlier
// cancels the opening and the slider drains back to empty in 0.25 s. Opening stops the
// character; closing the panel gives control back, and the panel opens again only after the
// character has left and entered anew.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace engine::ui {
class Slider;
}

class UpgradeAreaCharacter : public engine::Component {
public:
    engine::Ref<engine::GameObject> characterUpgradePanel;  // taken from the manager on the first frame
    engine::Ref<engine::ui::Slider> _slider;                 // the opening progress, 0..1
    bool upgradeOpenActive = false;
    bool opened = false;

    void CharacterUpgradeOpen();
    void CharacterUpgradeClose();

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    engine::Routine Fill(float duration);
    engine::Routine Drain();
};
