#pragma once
// The hole upgrade panel: hole radius, hole time and hole speed.
//
// At creation it reads the three stored levels into Globals (clamped into their tables) and
// derives the radius tier (Globals::holeRadiusLevel = holeLevel / 3); on its first frame it sets
// the buttons' enabled flags and texts, and every money change asks it again
// (UIManager::holeUpgradeCheck). A purchase pays and stores the new level in the same frame; a
// radius purchase grows the hole, unlocks the next tier's look and widens the hole camera, a time
// purchase refills the countdown. The platform switch shows the panel before each run; its close
// button starts the run.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

struct HoleUpgradeSettings;
class UpgradeButton;

class HoleUpgradeManager : public engine::Component {
public:
    static inline HoleUpgradeManager* Instance = nullptr;

    const HoleUpgradeSettings* _holeUpgradeSettings = nullptr;  // required
    engine::Ref<UpgradeButton> button_HoleRadiusUpgrade, button_HoleSpeedUpgrade, button_HoleTimeUpgrade;

    void isEnoughMoney();
    void InitButtonValues();
    void HoleRadiusUpgradeButton();
    void HoleSpeedUpgradeButton();
    void HoleTimeUpgradeButton();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

};
