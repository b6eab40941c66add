/*
 * Sells three character upgrades (magnet radius, move speed, stack capacity) and keeps their
 * buttons in step with the player's money. Awake loads the stored levels into Globals, which the
 * other methods then read and a purchase raises. Each upgrade button handler goes through Buy, and
 * only a successful purchase goes on to AfterCharacterPurchase, which refreshes the buttons and
 * plays the feedback. The settings asset must be set before any of this runs, since the methods
 * dereference it without a check of their own.
 */
#include "game/upgrades/panels/CharacterUpgradeManager.h"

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
#include "game/upgrades/panels/UpgradeAreaCharacter.h"
#include "game/upgrades/panels/UpgradeButton.h"
#include "platform/core/Wiring.h"

namespace {

// Fills one button from its table; an unset button is skipped. With values {1, 2, 3} and level 1
// it shows 2 -> 3 at the price cost[2], while level 2 takes the full branch, as there is no entry
// after it. A table of one entry is full from the start.
template <class Table>
void ShowButton(const engine::Ref<UpgradeButton>& ref, const Table& table, int32_t level) {
    UpgradeButton* button = ref.get();
    if (!button) return;
    const int32_t L = table.Clamp(level);
    if (L < table.lastLevel()) {
        button->TextInit(L, table.cost[static_cast<size_t>(L + 1)]);
        button->UpgradeValueTextInit(static_cast<float>(table.values[static_cast<size_t>(L)]),
                                     static_cast<float>(table.values[static_cast<size_t>(L + 1)]));
    } else {
        button->FullLevel();
        button->UpgradeValueFull(static_cast<float>(table.values[static_cast<size_t>(L)]));
    }
}

// IsAffordable is false at the last level, so a maxed upgrade stays disabled however much money
// there is.
template <class Table>
void EnableButton(const engine::Ref<UpgradeButton>& ref, const Table& table, int32_t level) {
    if (UpgradeButton* button = ref.get()) button->SetButtonEnabled(table.IsAffordable(level, Globals::moneyAmount));
}

}  // namespace

void CharacterUpgradeManager::Awake() {
    engine::RequireSet(*this, _characterUpgradeSettings, "_characterUpgradeSettings");
    const CharacterUpgradeSettings& t = *_characterUpgradeSettings;
    // Clamping here keeps a stored level that no longer fits its table out of Globals; the store
    // itself keeps the old number until the next purchase writes it.
    Globals::magnetRadiusLevel = t.magnetRadius.Clamp(StoredSettings::GetInt(StoredKeys::magnetRadiusLevel));
    Globals::characterSpeedLevel = t.characterSpeed.Clamp(StoredSettings::GetInt(StoredKeys::characterSpeedLevel));
    Globals::stackCapacityLevel = t.stackCapacity.Clamp(StoredSettings::GetInt(StoredKeys::stackCapacityLevel));
    UIManager::characterUpgradeCheck.Add(*this, [this] { isEnoughMoney(); });
    Instance = this;
}

// Clears the pointer only if it is still this object, so a manager that woke later stays
// registered.
void CharacterUpgradeManager::OnDestroy() {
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

// Besides the labels this triggers a vibration, so it is felt on Start and after each purchase.
void CharacterUpgradeManager::InitButtonValues() {
    const CharacterUpgradeSettings& t = *_characterUpgradeSettings;
    ShowButton(button_MagnetRadiusLevel, t.magnetRadius, Globals::magnetRadiusLevel);
    ShowButton(button_StackCapacityLevel, t.stackCapacity, Globals::stackCapacityLevel);
    ShowButton(button_CharacterSpeedLevel, t.characterSpeed, Globals::characterSpeedLevel);
    if (VibratoManager::Instance) VibratoManager::Instance->MediumVibration();
}

template <class Table>
bool CharacterUpgradeManager::Buy(const Table& table, int32_t& level, std::string_view key) {
    // Works from the clamped level: -2 counts as 0, so the purchase charges cost[1] and stores 1.
    const int32_t L = table.Clamp(level);
    if (L >= table.lastLevel()) return false;
    const int32_t price = table.cost[static_cast<size_t>(L + 1)];
    if (Globals::moneyAmount < price) return false;
    // Price and level are written in the same frame, so the save holds both or neither.
    if (GameManager::Instance) GameManager::Instance->MoneyUpdate(-price);
    level = L + 1;
    StoredSettings::SetInt(key, level);
    return true;
}

// All three buttons are refreshed because they draw on the same money: buying one upgrade can put
// the others out of reach. Without a player the refresh and sound still happen, but the bounce and
// floating text are skipped.
void CharacterUpgradeManager::AfterCharacterPurchase(const char* upgradeText) {
    isEnoughMoney();
    InitButtonValues();
    GameSounds::Play(GameSound::Purchase);
    PlayerController* player = PlayerController::Instance;
    if (!player) return;
    if (BoingScale* boing = player->gameObject().GetComponent<BoingScale>())
        boing->ScaleEffectTR(player->transform(), 0.8f, 1.0f, 0.5f, engine::Ease::OutElastic);
    player->UpgradeTextSpawn(upgradeText);
}

void CharacterUpgradeManager::MagnetRadiusUpgradeButton() {
    if (!Buy(_characterUpgradeSettings->magnetRadius, Globals::magnetRadiusLevel, StoredKeys::magnetRadiusLevel)) return;
    // Comes after Buy, so Globals already holds the new level when the magnet is told.
    if (PlayerController::Instance)
        if (CollisionController* magnet = PlayerController::Instance->magnet.get()) magnet->MagnetLevelUp();
    AfterCharacterPurchase("+Magnet");
}

void CharacterUpgradeManager::MoveSpeedUpgradeButton() {
    if (!Buy(_characterUpgradeSettings->characterSpeed, Globals::characterSpeedLevel, StoredKeys::characterSpeedLevel))
        return;
    AfterCharacterPurchase("+Speed");
}

void CharacterUpgradeManager::StackCapacityUpgradeButton() {
    if (!Buy(_characterUpgradeSettings->stackCapacity, Globals::stackCapacityLevel, StoredKeys::stackCapacityLevel))
        return;
    AfterCharacterPurchase("+Capacity");
}

void CharacterUpgradeManager::CharacterUpgradeClose() {
    if (UpgradeAreaCharacter* area = _upgradeAreaCharacter.get()) area->CharacterUpgradeClose();
}
