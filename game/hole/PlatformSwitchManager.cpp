#include "game/hole/PlatformSwitchManager.h"

#include "game/carrying/StackCollect.h"
#include "game/construction/AvailableForPurchase.h"
#include "game/construction/IndicatorManager.h"
#include "game/hole/EnvironmentList.h"
#include "game/hole/HoleController.h"
#include "game/hole/HoleManager.h"
#include "game/hole/HoleTimer.h"
#include "game/player/PlayerController.h"
#include "game/state/Globals.h"
#include "game/state/StoredSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Scene.h"
#include "platform/core/TimedChange.h"
#include "platform/core/Wiring.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/VirtualCamera.h"

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.get()) o->SetActive(active);
}

}  // namespace

void PlatformSwitchManager::Awake() {
    engine::RequireSet(*this, holeCam.get(), "holeCam");
    engine::RequireSet(*this, characterCam.get(), "characterCam");
    Instance = this;
}

void PlatformSwitchManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void PlatformSwitchManager::Update() {
    if (engine::Input::GetKeyDown(engine::Key::G)) SwitchToUp();
    if (engine::Input::GetKeyDown(engine::Key::B)) SwitchToBottom();
}

namespace {

void SetControlCenterIndicator(bool on) {
    if (IndicatorManager* arrow = IndicatorManager::Instance) arrow->ControlCenterIndActive = on;
}

}  // namespace

// Compares priorities: 10 against 0 after SwitchToUp gives true, 0 against 1 after SwitchToBottom
// gives false, and a tie counts as the character's. If a camera is gone, the answer is whether the
// hole camera is still there.
bool PlatformSwitchManager::holeInPlay() const {
    const engine::VirtualCamera* hole = holeCam.get();
    const engine::VirtualCamera* character = characterCam.get();
    if (!hole || !character) return hole != nullptr;
    return hole->priority > character->priority;
}

void PlatformSwitchManager::SwitchToBottom() {
    // 1. The first switch down ever: the second tutorial and the control-centre arrow.
    if (StoredSettings::GetInt(StoredKeys::gameopened) != 0) {
        SetControlCenterIndicator(false);
    } else {
        SetActive(joystickTutorial2GO, true);
        SetControlCenterIndicator(true);
        // The routine runs on the indicator manager.
        if (IndicatorManager* arrow = IndicatorManager::Instance) arrow->ShowControlCenter();
        SetActive(dropTheJunksGO, false);
    }
    // 2. Pick-ups on; the game has been opened.
    Globals::stackActive = true;
    StoredSettings::SetInt(StoredKeys::gameopened, 1);
    // 3. Hole steering stops.
    if (HoleController::Instance) HoleController::Instance->HoleControlDeActive();
    // 4. The character gets control, its stack collects.
    if (PlayerController* player = PlayerController::Instance) {
        player->GameStart();
        if (StackCollect* stack = player->_stackCollect.get()) stack->collectActive = true;
    }
    // 5. The character camera goes live.
    characterCam->SetPriority(kCharacterPriority);
    holeCam->SetPriority(0);
    // 6. A panel still waiting to open belongs to the run that just ended.
    StopRoutine(panelRoutine_);
    // 7. The hole flattens, the counter shows the full time.
    if (HoleManager* hole = HoleManager::Instance) {
        hole->HoleScaleDown();
        // A finished countdown leaves the label at "00:00"; this puts the full time back for the
        // next run.
        if (HoleTimer* timer = hole->_holeTimer.get()) timer->Initial();
    }
    // 8. The fog fades in.
    StopRoutine(fogRoutine_);
    fogRoutine_ = StartRoutine(FogOpen());
}

void PlatformSwitchManager::SwitchToUp() {
    // 1. The control-centre arrow off.
    SetControlCenterIndicator(false);
    // 2. Pick-ups off.
    Globals::stackActive = false;
    // 3. The hole-upgrade panel opens panelDelay seconds later.
    StopRoutine(panelRoutine_);
    panelRoutine_ = StartRoutine(HoleUpgradeOpenDelayed());
    // 4. The character stops.
    if (PlayerController::Instance) PlayerController::Instance->PlayerControlDeActive();
    // 5. The hole camera goes live.
    characterCam->SetPriority(0);
    holeCam->SetPriority(kLivePriority);
    // 6. The building requirements trim the drop patterns.
    if (AvailableForPurchase* sale = AvailableForPurchase::Instance) sale->RequirementsSets();
    // 7. The platform is topped up.
    if (EnvironmentList::Instance) EnvironmentList::Instance->AddCheck();
    // 8. The hole regains its height.
    if (HoleManager::Instance) HoleManager::Instance->HoleScaleUp();
    // 9. The fog fades out.
    StopRoutine(fogRoutine_);
    fogRoutine_ = StartRoutine(FogClose());
}

engine::Routine PlatformSwitchManager::HoleUpgradeOpenDelayed() {
    co_await engine::Seconds(panelDelay);
    SetActive(holeUpgradeGO, true);
}

void PlatformSwitchManager::HoleUpgradeClose() {
    SetActive(holeUpgradeGO, false);
    if (HoleController::Instance) HoleController::Instance->GameStart();
    // CounterStart ignores this call if a run is already counting.
    if (HoleManager* hole = HoleManager::Instance)
        if (HoleTimer* timer = hole->_holeTimer.get()) timer->CounterStart();
}

void PlatformSwitchManager::JoyStick2Close() { SetActive(joystickTutorial2GO, false); }

engine::Routine PlatformSwitchManager::FogOpen() {
    engine::FogSettings& fog = engine::RenderWorld::Of(scene()).settings.fog;
    fog.enabled = true;
    co_await engine::TimedChange(engine::ChangePace::PerSecond(0.75f), [&](float f) {
        fog.end = lastFog + f * (firstFog - lastFog);
        fog.start = fog.end - 8.0f;
    });
}

engine::Routine PlatformSwitchManager::FogClose() {
    engine::FogSettings& fog = engine::RenderWorld::Of(scene()).settings.fog;
    co_await engine::TimedChange(engine::ChangePace::Over(2.0f), [&](float f) {
        fog.end = firstFog + f * (lastFog - firstFog);
        fog.start = fog.end - 8.0f;
    });
    fog.enabled = false;
}
