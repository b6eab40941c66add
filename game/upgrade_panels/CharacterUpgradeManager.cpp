/*
 * Loads the character's three upgrade levels, keeps their buttons in step with money and level,
 * and carries out purchases. A press enters one of the purchase methods, where Buy either refuses
 * and changes nothing or has already paid, raised the level in Globals and stored it.
 * AfterCharacterPurchase then refreshes the buttons and plays the effects. Awake must run before
 * the rest, since the other methods read the settings and the levels it prepares.
 */
#include "game/upgrade_panels/CharacterUpgradeManager.h"

#include "game/carrying/CollisionController.h"
#include "game/player/PlayerController.h"
#include "game/presentation/BoingScale.h"
#include "game/presentation/GameSounds.h"
#include "game/presentation/VibratoManager.h"
#include "game/state/GameManager.h"
#include "game/state/Globals.h"
#include "game/state/StoredSettings.h"
#include "game/state/UIManager.h"
#include "game/upgrades/CharacterUpgradeSettings.h"
#include "game/upgrade_panels/UpgradeAreaCharacter.h"
#include "game/upgrade_panels/UpgradeButton.h"
#include "game/upgrade_panels/UpgradeLevels.h"
#include "platform/core/Wiring.h"

using namespace upgrade_levels;

void CharacterUpgradeManager::Awake() {
    // The settings are dereferenced without a further check here and in the methods below, so this
    // has to come first.
    engine::RequireSet(*this, _characterUpgradeSettings, "_characterUpgradeSettings");
    const CharacterUpgradeSettings& t = *_characterUpgradeSettings;
    // Levels serve as table indices, so a stored level past the end of its table must be clamped
    // before use.
    Globals::magnetRadiusLevel = t.magnetRadius.Clamp(StoredSettings::GetInt(StoredKeys::magnetRadiusLevel));
    Globals::characterSpeedLevel = t.characterSpeed.Clamp(StoredSettings::GetInt(StoredKeys::characterSpeedLevel));
    Globals::stackCapacityLevel = t.stackCapacity.Clamp(StoredSettings::GetInt(StoredKeys::stackCapacityLevel));
    UIManager::characterUpgradeCheck.Add(*this, [this] { isEnoughMoney(); });
    Instance = this;
}

void CharacterUpgradeManager::OnDestroy() {
    // Only the published panel clears the pointer; destroying an older one leaves a newer Instance
    // in place.
    if (Instance == this) Instance = nullptr;
}

void CharacterUpgradeManager::Start() {
    isEnoughMoney();
    InitButtonValues();
}

void CharacterUpgradeManager::isEnoughMoney() {
    const CharacterUpgradeSettings& t = *_characterUpgradeSettings;
    EnableButton(button_MagnetRadiusLevel, t.magnetRadius, Globals::magnetRadiusLevel);
    EnableButton(button_StackCapacityLevel, t.stackCapacity, Globals::stackCapacityLevel);
    EnableButton(button_CharacterSpeedLevel, t.characterSpeed, Globals::characterSpeedLevel);
}

void CharacterUpgradeManager::InitButtonValues() {
    const CharacterUpgradeSettings& t = *_characterUpgradeSettings;
    ShowButton(button_MagnetRadiusLevel, t.magnetRadius, Globals::magnetRadiusLevel);
    ShowButton(button_StackCapacityLevel, t.stackCapacity, Globals::stackCapacityLevel);
    ShowButton(button_CharacterSpeedLevel, t.characterSpeed, Globals::characterSpeedLevel);
    // Sits in the shared refresh, so it runs when Start fills the texts as well as after a
    // purchase.
    if (VibratoManager::Instance) VibratoManager::Instance->MediumVibration();
}

void CharacterUpgradeManager::AfterCharacterPurchase(const char* upgradeText) {
    // Buy pays before it raises the level, so a check raised by the payment still tests the old
    // level. Say the next two levels cost 50 and 80 and the money was 100: the 50 left would pass
    // against the old price of 50, and this call tests it against 80.
    isEnoughMoney();
    InitButtonValues();
    GameSounds::Play(GameSound::Purchase);
    PlayerController* player = PlayerController::Instance;
    // Without a player the purchase still stands; just the pulse and the floating text are left
    // out.
    if (!player) return;
    BoingScale* boing = player->gameObject().GetComponent<BoingScale>();
    if (!boing) engine::ReportWiring(*this, "the character '" + player->gameObject().name + "' has no BoingScale");
    boing->ScaleEffectTR(player->transform(), 0.8f, 1.0f, 0.5f, engine::Ease::OutElastic);
    player->UpgradeTextSpawn(upgradeText);
}

void CharacterUpgradeManager::MagnetRadiusUpgradeButton() {
    if (!Buy(_characterUpgradeSettings->magnetRadius, Globals::magnetRadiusLevel, StoredKeys::magnetRadiusLevel)) return;
    // Globals::magnetRadiusLevel already holds the new level when MagnetLevelUp runs.
    if (PlayerController::Instance)
        if (CollisionController* magnet = PlayerController::Instance->magnet.get()) magnet->MagnetLevelUp();
    AfterCharacterPurchase("+Magnet");
}

void CharacterUpgradeManager::MoveSpeedUpgradeButton() {
    if (!Buy(_characterUpgradeSettings->characterSpeed, Globals::characterSpeedLevel, StoredKeys::characterSpeedLevel))
        return;
    // No component is told of the new speed; the change lies in Globals::characterSpeedLevel and
    // the store.
    AfterCharacterPurchase("+Speed");
}

void CharacterUpgradeManager::StackCapacityUpgradeButton() {
    if (!Buy(_characterUpgradeSettings->stackCapacity, Globals::stackCapacityLevel, StoredKeys::stackCapacityLevel))
        return;
    AfterCharacterPurchase("+Capacity");
}

void CharacterUpgradeManager::CharacterUpgradeClose() {
    // The area registers itself in its own Start; before that a close does nothing here.
    if (UpgradeAreaCharacter* area = _upgradeAreaCharacter.get()) area->CharacterUpgradeClose();
}
