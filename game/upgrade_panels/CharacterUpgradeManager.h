#pragma once
// The character upgrade panel: magnet radius, stack capacity and move speed.
//
// At creation it reads the three stored levels into Globals (clamped into their tables) and
// publishes Instance; on its first frame it sets the buttons' enabled flags and texts. Every
// money change asks it again (UIManager::characterUpgradeCheck), so a button is pressable exactly
// while its next level is affordable. A purchase pays through the money entry and stores the new
// level in the same frame (the save commits both together or neither), then pulses the character
// and floats "+Magnet", "+Speed" or "+Capacity" over it. The panel is opened by the upgrade area
// (UpgradeAreaCharacter); its close button hides it and calls CharacterUpgradeClose.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

struct CharacterUpgradeSettings;
class UpgradeButton;
class UpgradeAreaCharacter;
class CollisionController;
class BoingScale;

class CharacterUpgradeManager : public engine::Component {
public:
    static inline CharacterUpgradeManager* Instance = nullptr;

    // Set before Awake (the builder does).
    const CharacterUpgradeSettings* _characterUpgradeSettings = nullptr;  // required
    engine::Ref<UpgradeButton> button_MagnetRadiusLevel, button_CharacterSpeedLevel, button_StackCapacityLevel;
    engine::Ref<engine::GameObject> characterUpgradePanel;
    // Set by the upgrade area on its first frame.
    engine::Ref<UpgradeAreaCharacter> _upgradeAreaCharacter;

    void isEnoughMoney();
    void InitButtonValues();
    void MagnetRadiusUpgradeButton();
    void MoveSpeedUpgradeButton();
    void StackCapacityUpgradeButton();
    void CharacterUpgradeClose();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void AfterCharacterPurchase(const char* upgradeText);
};
