/*
 * Sets the field of view of the hole and player cameras from the game's progress and eases them to
 * each new value. FovAt turns a level into an angle; Start plays both cameras from their first
 * angle to the current one, and the two Set methods later move on from the last target. The shared
 * Tween method passes every step to ApplyHole or ApplyPlayer.
 */
#include "game/construction/CameraManager.h"

#include <algorithm>

#include "game/construction/AvailableForPurchase.h"
#include "game/state/Globals.h"
#include "game/state/StoredSettings.h"
#include "game/upgrades/HoleUpgradeSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/VirtualCamera.h"

void CameraManager::Awake() { Instance = this; }

void CameraManager::OnDestroy() {
    // Clears the pointer only if it is still this object, so a manager that has since taken over
    // stays registered.
    if (Instance == this) Instance = nullptr;
}

float CameraManager::FovAt(float first, float last, int32_t level, size_t entries) {
    // With fewer than two entries there is no way through the table: stay at the first value.
    if (entries < 2) return first;
    // The last entry is reached at entries - 1: with 5 entries and angles 40 to 60, level 1 gives
    // 40 + 20 x 1/4 = 45, and level 9 is clamped to 60.
    const float f = std::clamp(static_cast<float>(level) / static_cast<float>(entries - 1), 0.0f, 1.0f);
    return first + (last - first) * f;
}

float CameraManager::HoleFov() const {
    // Without settings the count is 0, so FovAt returns the first angle.
    const size_t entries = _holeUpgradeSettings ? _holeUpgradeSettings->holeRadius.values.size() : 0;
    return FovAt(fovHoleFirst, fovHoleLast, Globals::holeLevel, entries);
}

float CameraManager::PlayerFov() const {
    const AvailableForPurchase* sale = AvailableForPurchase::Instance;
    const size_t areas = sale ? sale->saleBuilds.size() : 0;
    return FovAt(fovPlayerFirst, fovPlayerLast, StoredSettings::GetInt(StoredKeys::SaleLevel()), areas);
}

void CameraManager::Start() {
    fovHoleCurrent = fovHoleTarget = HoleFov();
    CameraFovSetValue(fovHoleFirst, fovHoleTarget, 1.0f, engine::Ease::InFlash);
    fovPlayerCurrent = fovPlayerTarget = PlayerFov();
    PlayerCameraFovSetValue(fovPlayerFirst, fovPlayerTarget, 1.0f, engine::Ease::InFlash);
}

void CameraManager::HoleCameraFovSet() {
    // Reads Globals::holeLevel at this moment, so the level must be raised before the call.
    fovHoleTarget = HoleFov();
    CameraFovSetValue(fovHoleCurrent, fovHoleTarget, 1.0f, engine::Ease::InFlash);
    // Records where the tween will end, not the angle on screen, and the next change starts from
    // here.
    fovHoleCurrent = fovHoleTarget;
}

void CameraManager::PlayerCameraFovSet() {
    // Depends on the stored sale level, which must be written before the call.
    fovPlayerTarget = PlayerFov();
    PlayerCameraFovSetValue(fovPlayerCurrent, fovPlayerTarget, 1.0f, engine::Ease::InFlash);
    fovPlayerCurrent = fovPlayerTarget;
}

engine::TweenId CameraManager::CameraFovSetValue(float value, float lastValue, float duration, engine::Ease type) {
    return Tween(value, lastValue, duration, type, true);
}

engine::TweenId CameraManager::PlayerCameraFovSetValue(float value, float lastValue, float duration,
                                                       engine::Ease type) {
    return Tween(value, lastValue, duration, type, false);
}

engine::TweenId CameraManager::Tween(float from, float to, float duration, engine::Ease type, bool hole) {
    engine::TweenSettings tween(&gameObject(), from, to, duration);
    tween.SetEase(type)
        .OnUpdate([this, hole](float fov) { hole ? ApplyHole(fov) : ApplyPlayer(fov); })
        .OnComplete([this, hole, to] { hole ? ApplyHole(to) : ApplyPlayer(to); });
    return scene().tweens().Play(std::move(tween));
}

void CameraManager::ApplyHole(float fov) {
    if (engine::VirtualCamera* cam = vCamHole.get()) cam->fieldOfView = fov;
    if (engine::Camera* cam = UICamHole.get()) cam->fieldOfView = fov;
}

void CameraManager::ApplyPlayer(float fov) {
    if (engine::VirtualCamera* cam = vCamPlayer.get()) cam->fieldOfView = fov;
}
