/*
 * Loads the hole's three upgrade levels, keeps their buttons current and carries out purchases,
 * passing radius and time changes on to the hole, the environments and the camera. The radius is
 * held twice in Globals: holeLevel is the level that is bought and stored, holeRadiusLevel the
 * tier derived from it. The tier is never stored, so any code that changes holeLevel must derive
 * it again, as Awake and the radius purchase do.
 */
#include "game/upgrade_panels/HoleUpgradeManager.h"

#include "game/construction/CameraManager.h"
#include "game/hole/EnvironmentList.h"
#include "game/hole/HoleManager.h"
#include "game/hole/HoleTimer.h"
#include "game/presentation/GameSounds.h"
#include "game/presentation/VibratoManager.h"
#include "game/state/UIManager.h"
#include "game/upgrades/HoleUpgradeSettings.h"
#include "game/upgrade_panels/UpgradeLevels.h"
#include "platform/core/Wiring.h"

using namespace upgrade_levels;

void HoleUpgradeManager::Awake() {
    engine::RequireSet(*this, _holeUpgradeSettings, "_holeUpgradeSettings");
    const HoleUpgradeSettings& t = *_holeUpgradeSettings;
    Globals::holeLevel = t.holeRadius.Clamp(StoredSettings::GetInt(StoredKeys::holeLevel));
    // Derived from the clamped level, not the stored one, so the tier always matches the table.
    // Levels 0 to 2 give tier 0, levels 3 to 5 give tier 1.
    Globals::holeRadiusLevel = HoleRadiusTier(Globals::holeLevel);
    Globals::holeSpeedLevel = t.holeSpeed.Clamp(StoredSettings::GetInt(StoredKeys::holeSpeedLevel));
    Globals::holeTimeLevel = t.holeTime.Clamp(StoredSettings::GetInt(StoredKeys::holeTimeLevel));
    UIManager::holeUpgradeCheck.Add(*this, [this] { isEnoughMoney(); });
    Instance = this;
}

void HoleUpgradeManager::OnDestroy() {
    // A panel that is no longer the published one must not clear its successor's pointer.
    if (Instance == this) Instance = nullptr;
}

void HoleUpgradeManager::Start() {
    isEnoughMoney();
    InitButtonValues();
}

void HoleUpgradeManager::isEnoughMoney() {
    const HoleUpgradeSettings& t = *_holeUpgradeSettings;
    EnableButton(button_HoleRadiusUpgrade, t.holeRadius, Globals::holeLevel);
    EnableButton(button_HoleTimeUpgrade, t.holeTime, Globals::holeTimeLevel);
    EnableButton(button_HoleSpeedUpgrade, t.holeSpeed, Globals::holeSpeedLevel);
}

void HoleUpgradeManager::InitButtonValues() {
    const HoleUpgradeSettings& t = *_holeUpgradeSettings;
    // Uses holeLevel rather than the tier, because prices and values go by single levels.
    ShowButton(button_HoleRadiusUpgrade, t.holeRadius, Globals::holeLevel);
    ShowButton(button_HoleTimeUpgrade, t.holeTime, Globals::holeTimeLevel);
    ShowButton(button_HoleSpeedUpgrade, t.holeSpeed, Globals::holeSpeedLevel);
    if (VibratoManager::Instance) VibratoManager::Instance->MediumVibration();
}

void HoleUpgradeManager::HoleRadiusUpgradeButton() {
    if (!Buy(_holeUpgradeSettings->holeRadius, Globals::holeLevel, StoredKeys::holeLevel)) return;
    // Must come before the calls below, so that they run with both the level and the tier up to
    // date. Going from level 2 to 3 lifts the tier from 0 to 1; going from 3 to 4 leaves it at 1.
    Globals::holeRadiusLevel = HoleRadiusTier(Globals::holeLevel);
    if (HoleManager::Instance) HoleManager::Instance->HoleLevelUp();
    isEnoughMoney();
    InitButtonValues();
    if (EnvironmentList::Instance) EnvironmentList::Instance->EnvironmentsUnlockCheck();
    if (CameraManager::Instance) CameraManager::Instance->HoleCameraFovSet();
    GameSounds::Play(GameSound::Purchase);
}

void HoleUpgradeManager::HoleSpeedUpgradeButton() {
    if (!Buy(_holeUpgradeSettings->holeSpeed, Globals::holeSpeedLevel, StoredKeys::holeSpeedLevel)) return;
    // Repeated after Buy because the level, and with it the next price, changed after the payment.
    isEnoughMoney();
    InitButtonValues();
    GameSounds::Play(GameSound::Purchase);
}

void HoleUpgradeManager::HoleTimeUpgradeButton() {
    if (!Buy(_holeUpgradeSettings->holeTime, Globals::holeTimeLevel, StoredKeys::holeTimeLevel)) return;
    isEnoughMoney();
    InitButtonValues();
    // Follows Buy so that the countdown is refilled with the new holeTimeLevel already in Globals;
    // with no hole or timer the level is still bought.
    if (HoleManager::Instance)
        if (HoleTimer* timer = HoleManager::Instance->_holeTimer.get()) timer->Initial();
    GameSounds::Play(GameSound::Purchase);
}
