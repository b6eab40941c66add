#pragma once
// The fields of view of the two play cameras, from the game's progress: the hole camera's from
// the hole's size level (Globals::holeLevel through the hole radius table), the character
// camera's from the sale level ("saleLevel" through the list of sale areas). Each lies on a
// straight line from a first to a last value, in proportion to how far the level has come
// through its table; a table (or area list) of fewer than two entries gives the first value.
// Every change is a one-second InFlash tween, which overshoots to the new value at about 0.59 s
// and settles on it when it completes; at start both cameras tween from their first value.
//
// The hole cameras may be missing (a scene without the hole platform): their tweens then write
// nothing. A new tween does not stop an older one; the newer completes last.
#include <cstddef>
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Easing.h"
#include "platform/core/Object.h"
#include "platform/core/Tween.h"

namespace engine {
class Camera;
class VirtualCamera;
}  // namespace engine
struct HoleUpgradeSettings;

class CameraManager : public engine::Component {
public:
    // Set in Awake, cleared when this one is destroyed.
    static inline CameraManager* Instance = nullptr;

    const HoleUpgradeSettings* _holeUpgradeSettings = nullptr;  // only the length of holeRadius is used
    engine::Ref<engine::VirtualCamera> vCamHole;  // the hole platform's camera; may be unset
    engine::Ref<engine::Camera> UICamHole;        // given the same field of view; may be unset
    float fovHoleFirst = 60.0f, fovHoleLast = 60.0f;  // degrees at hole level 0 and at the last level
    float fovHoleCurrent = 60.0f;  // where the next hole tween starts
    float fovHoleTarget = 60.0f;   // the hole field of view of the current level
    engine::Ref<engine::VirtualCamera> vCamPlayer;    // the character's follow camera; may be unset
    float fovPlayerFirst = 55.0f, fovPlayerLast = 55.0f;  // degrees at sale level 0 and at the last
    float fovPlayerCurrent = 55.0f;
    float fovPlayerTarget = 55.0f;

    // Re-targets the hole camera to the current holeLevel (after a radius purchase).
    void HoleCameraFovSet();
    // Re-targets the character camera to the current "saleLevel" (after the next area opened).
    void PlayerCameraFovSet();
    // The hole tween (vCamHole's lens and UICamHole) from `value` to `lastValue`.
    engine::TweenId CameraFovSetValue(float value, float lastValue, float duration, engine::Ease type);
    // The character tween (vCamPlayer's lens).
    engine::TweenId PlayerCameraFovSetValue(float value, float lastValue, float duration, engine::Ease type);

    // The field of view for `level` of a table with `entries` entries, between `first` and `last`.
    static float FovAt(float first, float last, int32_t level, size_t entries);
    float HoleFov() const;    // at Globals::holeLevel
    float PlayerFov() const;  // at the stored "saleLevel"

    void Awake() override;
    // First frame: both cameras zoom from their first field of view to the current one.
    void Start() override;
    void OnDestroy() override;

private:
    engine::TweenId Tween(float from, float to, float duration, engine::Ease type, bool hole);
    void ApplyHole(float fov);
    void ApplyPlayer(float fov);
};
