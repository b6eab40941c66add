/*
 * Turns pointer input into movement of the hole and the camera's follow point. Update raises
 * OnUpdate, which holds _Update only while steering is on; _Update reads the press first and then
 * raises OnControl, whose pressMove runs the move step. Both events are static, so entries are
 * kept as tokens and removed through them.
 */
#include "game/hole/HoleController.h"

#include <algorithm>

#include "game/presentation/SteeringDeadZone.h"
#include "game/state/Globals.h"
#include "game/state/StoredSettings.h"
#include "game/upgrades/HoleUpgradeSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/core/Wiring.h"
#include "platform/physics/Collider.h"
#include "platform/ui/UiSystem.h"

void HoleController::Awake() {
    engine::RequireSet(*this, _holeUpgradeSettings, "_holeUpgradeSettings");
    engine::RequireSet(*this, cameraFollowPoint.get(), "cameraFollowPoint");
    _collider = gameObject().GetComponent<engine::Collider>();
    Instance = this;
    Init();
}

// The entry can be added this early because OnControl is raised only from _Update. The follow
// point's position has to be noted before the first move, as FollowPointHome returns to it.
void HoleController::Init() {
    controlEntries_.push_back(OnControl.Add(*this, [this] { pressMove(); }));
    camFirstPosition = cameraFollowPoint->position();
}

void HoleController::Start() {
    if (auto* hub = ObserverSystem::ObserverManager::Instance)
        hub->RegisterObserver(*this, ObserverSystem::SubjectType::GameState);
}

// A controller that is no longer the Instance must leave the shared lists alone, or it would stop
// its successor's steering.
void HoleController::OnDestroy() {
    if (Instance != this) return;
    Instance = nullptr;
    OnControl.RemoveAll(controlEntries_);
    OnUpdate.RemoveAll(updateEntries_);
}

void HoleController::OnNotify(ObserverSystem::NotificationType notificationType) {
    if (notificationType == ObserverSystem::NotificationType::Start && StoredSettings::GetInt(StoredKeys::gameopened) == 0)
        GameStart();
}

void HoleController::GameStart() {
    if (engine::Collider* c = _collider.get()) c->SetEnabled(true);
    // A second start while steering (a developer key during a run) must not steer twice a frame.
    if (!steering()) updateEntries_.push_back(OnUpdate.Add(*this, [this] { _Update(); }));
}

// Clearing press matters: a finger still down would otherwise keep moving the hole from its old
// anchor after the next GameStart.
void HoleController::HoleControlDeActive() {
    StartRoutine(HoleSetStartPos());
    OnUpdate.RemoveAll(updateEntries_);
    press = false;
}

engine::Routine HoleController::HoleSetStartPos() {
    co_await engine::Seconds(2.0f);
    OnHomeTime.Invoke();
}

void HoleController::Update() {
    if (OnUpdate.HasHandlers()) OnUpdate.Invoke();
}

void HoleController::_Update() {
    generalControl();
    if (OnControl.HasHandlers()) OnControl.Invoke();
}

void HoleController::generalControl() {
    if (engine::Input::GetMouseButtonDown(0) && !engine::ui::UiSystem::IsPointerCapturedByUi()) {
        firstPressPos = engine::Input::mousePosition();
        press = true;
    }
    // Tested after the press, so a tap that begins and ends within one frame leaves press false.
    if (engine::Input::GetMouseButtonUp(0)) press = false;
}

void HoleController::pressMove() {
    if (press) move();
}

float HoleController::MoveSpeed() const {
    const auto& table = _holeUpgradeSettings->holeSpeed;
    const float level = _holeUpgradeSettings->CurrentHoleSpeed();
    // At level speed 10 and radius tier 2 this gives 10 * 0.9 = 9; if the table starts at 9.5, the
    // result is 9.5.
    return std::max(level * (1.0f - 0.05f * static_cast<float>(Globals::holeRadiusLevel)), table.ValueAt(0));
}

void HoleController::FollowPointHome() {
    if (engine::Transform* follow = cameraFollowPoint.get()) follow->SetPosition(camFirstPosition);
}

void HoleController::move() {
    const glm::vec2 d = engine::Input::mousePosition() - firstPressPos;
    const float length = glm::length(d);
    // The length test keeps a finger that has not moved from dividing by zero.
    const glm::vec2 screen = length > 0.00001f && !InsideDeadZone(d, deadZone) ? d / length : glm::vec2(0.0f);
    // Screen right is world +x; screen up is away from the hole camera, which looks along -z
    // like every camera here, so up the screen is world -z.
    const glm::vec3 direction(screen.x, 0.0f, -screen.y);
    const float dt = engine::Time::deltaTime();
    objPosition += direction * MoveSpeed() * dt;

    // With scale 2, x stays within -16..16 and z within -8..7. The scale must not exceed 9.5,
    // where the two z limits meet, as std::clamp needs low <= high.
    const float s = transform().localScale().x;
    objPosition.x = std::clamp(objPosition.x, s + kMinX, kMaxX - s);
    objPosition.z = std::clamp(objPosition.z, s + kMinZ, kMaxZ - s);

    engine::Transform* hole = transform().parent();
    const float levelSpeed = _holeUpgradeSettings->CurrentHoleSpeed();
    if (hole) {
        const glm::vec3 at = hole->position();
        const glm::vec3 to = objPosition - at;
        const float reach = levelSpeed * dt;
        const float gap = glm::length(to);
        // A gap within reach is closed exactly, so the hole never overshoots: with a reach of 0.2,
        // a gap of 0.5 shrinks to 0.3, then 0.1, then nothing.
        hole->SetPosition(gap <= reach || gap <= 0.0f ? objPosition : at + to / gap * reach);
    }
    engine::Transform& follow = *cameraFollowPoint;
    const glm::vec3 target(objPosition.x, objPosition.y, objPosition.z + followLead);
    // Covers a share of the remaining gap: speed 8 at 0.02 s gives 0.16. The clamp stops a long
    // frame from throwing the point past its target.
    const float fraction = std::clamp(dt * levelSpeed, 0.0f, 1.0f);
    follow.SetPosition(follow.position() + (target - follow.position()) * fraction);
}

bool HoleController::WithinReach(glm::vec3 at, float size) {
    // Finds the closest centre the bounds allow and accepts up to 0.8 of the size from there;
    // height is ignored. For size 1 the centre stops at x 17, so x 17.5 is reachable and 18.5 is
    // not.
    const glm::vec2 nearest(std::clamp(at.x, kMinX + size, kMaxX - size), std::clamp(at.z, kMinZ + size, kMaxZ - size));
    return glm::length(nearest - glm::vec2(at.x, at.z)) <= 0.8f * size;
}
