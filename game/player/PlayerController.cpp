/*
 * Turns pointer drags into the character's walk, facing, walk blend and camera follow point.
 * GameStart hooks _Update into OnUpdate; each frame generalControl first reads the pointer into
 * shared drag state, then OnControl runs the move step and the steering step that Init chose in
 * Awake. The root carries the walk, while the character under it turns and, for the runner, slides
 * sideways. In press-move, a release or PlayerControlDeActive starts the glide, the camera's
 * return and the fade of the blend. PlayerSetDestination instead has the agent walk the root to a
 * spot, ending in the working pose.
 */
#include "platform/ui/UiSystem.h"
#include "game/player/PlayerController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "game/carrying/StackCollect.h"
#include "game/presentation/SteeringDeadZone.h"
#include "game/popups/Text3D.h"
#include "game/player/CharacterAnimator.h"
#include "game/state/Globals.h"
#include "game/upgrades/CharacterUpgradeSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/TimedChange.h"
#include "platform/core/Tween.h"
#include "platform/core/Wiring.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/VirtualCamera.h"
#include "platform/ui/RectTransform.h"

using engine::Input;
using engine::Time;
using engine::Transform;

namespace {

float Sign(float v) { return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f); }

// Turns `from` toward `to` by at most `maxDegrees` (the whole way when the gap is smaller).
glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    // The sign of the dot product is dropped because q and -q are the same rotation, and the cap
    // at 1 keeps rounding from making acos return NaN. A gap of 90 degrees with 30 allowed goes a
    // third of the way.
    const float d = std::min(1.0f, std::abs(glm::dot(from, to)));
    const float gap = glm::degrees(2.0f * std::acos(d));
    if (gap <= maxDegrees || gap < 1e-4f) return to;
    return glm::slerp(from, to, std::max(0.0f, maxDegrees) / gap);
}

glm::vec3 MoveTowards(const glm::vec3& from, const glm::vec3& to, float maxStep) {
    const glm::vec3 gap = to - from;
    const float length = glm::length(gap);
    if (length <= maxStep || length < 1e-6f) return to;
    return from + gap / length * maxStep;
}

}  // namespace

// --- lifecycle -------------------------------------------------------------------------------

void PlayerController::Awake() {
    engine::RequireSet(*this, character_Settings, "character_Settings");
    engine::RequireSet(*this, camera_Settings, "camera_Settings");
    engine::RequireSet(*this, _characterUpgradeSettings, "_characterUpgradeSettings");
    engine::RequireSet(*this, cameraFollowPoint, "cameraFollowPoint");
    engine::RequireSet(*this, animator, "animator");
    if (!transform().parent())
        engine::ReportWiring(*this, "the character needs a parent (the root)");

    Instance = this;
    // A new controller never inherits the steps of an old one that is still about (tests, a
    // copy); those of a gone one die with it.
    OnControl.RemoveAll(controlEntries_);
    OnUpdate.RemoveAll(updateEntries_);
    // Both start values are taken before any step can run: runnerControl measures its sideways
    // range from this world x, and CameraVerticalMove its goal from the follow point's local z.
    playerFirstPos = transform().position();
    camFirstPoint = cameraFollowPoint->localPosition();
    Init();
}

void PlayerController::Init() {
    direction = root().forward();
    // The steps are bound to this controller: once it is gone they never run.
    if (moveSelect == Move::PressMove) controlEntries_.push_back(OnControl.Add(*this, [this] { pressMove(); }));
    else controlEntries_.push_back(OnControl.Add(*this, [this] { autoMove(); }));
    switch (ControlType) {
        case Controls::runner: controlEntries_.push_back(OnControl.Add(*this, [this] { runnerControl(); })); break;
        case Controls::joystick:
            controlEntries_.push_back(OnControl.Add(*this, [this] { joystickControl(); }));
            if (engine::VirtualCamera* cam = PlayerCam.get()) {
                // The joystick turns the character, and a follow point under it would swing round
                // with each turn, so the camera tracks the root, which this steering does not
                // turn.
                cam->follow = &root();
                cam->lookAt = &root();
            }
            break;
        case Controls::swing: controlEntries_.push_back(OnControl.Add(*this, [this] { swingControl(); })); break;
        case Controls::none: break;
    }
}

void PlayerController::Start() {
    engine::GameObject* target = moneyTarget.get();
    engine::ui::RectTransform* label = moneylabel.get();
    engine::Camera* cam = engine::Camera::MainOf(scene());
    if (!target || !label || !cam) return;
    const glm::vec2 screen = label->ScreenBounds().center();
    const float depth = cam->WorldToScreen(target->transform().position()).z;
    target->transform().SetPosition(cam->ScreenToWorld({screen.x, screen.y, depth}));
}

void PlayerController::Update() { OnUpdate.Invoke(); }

void PlayerController::OnDestroy() {
    // An older controller destroyed late must not clear the Instance a newer one has set.
    if (Instance == this) Instance = nullptr;
}

// --- hand-over -------------------------------------------------------------------------------

void PlayerController::GameStart() {
    // Each call adds another step, so pair it with PlayerControlDeActive, which removes them.
    // Clearing "working" ends the pose MoveTarget leaves behind.
    updateEntries_.push_back(OnUpdate.Add(*this, [this] { _Update(); }));
    animator->SetBool("working", false);
}

void PlayerController::PlayerControlDeActive() {
    OnUpdate.RemoveAll(updateEntries_);
    // Acts as a release, so the state is set before the steps start: CameraVerticalMove quits
    // unless pressJoystick is already false, and smoothStop measures the drag up to
    // secondPressPos.
    pressJoystick = false;
    secondPressPos = Input::mousePosition();
    currentSwipe = secondPressPos - firstPressPos;
    dX_Sum = 0.0f;
    dX = 0.0f;
    if (moveSelect == Move::PressMove) ReleaseLikeSteps();
}

void PlayerController::ReleaseLikeSteps() {
    StartRoutine(smoothStop());
    StartRoutine(CameraVerticalMove(0.0f, false));
    playerStop();
}

void PlayerController::PlayerSetDestination(Transform& targetPosTR) {
    engine::RequireSet(*this, navmeshAgent, "navmeshAgent", "and the walk to a spot needs it");
    if (StackCollect* stack = _stackCollect.get()) stack->DisperseCollected();
    StartRoutine(MoveTarget(&targetPosTR));
}

void PlayerController::UpgradeTextSpawn(const std::string& upgradeName) {
    engine::RequireSet(*this, pointText, "pointText", "and the upgrade text needs it");
    const glm::vec3 at = transform().position() + glm::vec3(0.0f, 2.0f, 0.0f);
    engine::GameObject& popup = scene().Instantiate(pointText, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    ::Text3D* text = popup.GetComponent<::Text3D>();
    if (!text) {
        // Removed before the report so a wrong template leaves no stray object in the scene.
        engine::Destroy(popup);
        engine::ReportWiring(*this, "the upgrade text template '" + pointText.name() + "' has no Text3D popup on its root");
    }
    text->PointInit(upgradeName);
}

void PlayerController::CharacterScaling() { StartRoutine(Scaling()); }

// --- per frame -------------------------------------------------------------------------------

void PlayerController::_Update() {
    // Input comes first because the steps read pressJoystick, dX_Sum and Xmove of this same frame.
    generalControl();
    OnControl.Invoke();
}

void PlayerController::generalControl() {
    const glm::vec2 pointer = Input::mousePosition();
    // A press that lands on a button or panel belongs to the UI: it neither steers nor, when it
    // comes up, releases anything.
    if (Input::GetMouseButtonDown(0)) pressOnUi_ = engine::ui::UiSystem::IsPointerCapturedByUi();
    if (pressOnUi_) {
        // The second test clears the flag when the button came up while _Update was not running
        // and the release itself was missed.
        if (Input::GetMouseButtonUp(0) || !Input::GetMouseButton(0)) pressOnUi_ = false;
        dX = 0.0f;
        Xmove = 0.0f;
        return;
    }
    if (Input::GetMouseButtonDown(0)) {
        preX = pointer.x;
        preY = pointer.y;
        dX = 0.0f;
        dX_Sum = 0.0f;
        firstPressPos = pointer;
        pressJoystick = true;
        // pressJoystick has to be true before this routine starts, since it quits as soon as the
        // flag differs from its own pressActive.
        if (moveSelect == Move::PressMove) StartRoutine(CameraVerticalMove(camera_Settings->VerticalDamping, true));
    }
    if (pressJoystick) {
        dX = (pointer.x - preX) / 10.0f;
        dX_Sum += dX;
        secondPressPos = pointer;
        preX = pointer.x;
        preY = pointer.y;
    }
    if (Input::GetMouseButtonUp(0)) {
        secondPressPos = pointer;
        currentSwipe = secondPressPos - firstPressPos;
        dX = 0.0f;
        dX_Sum = 0.0f;
        pressJoystick = false;
        if (moveSelect == Move::PressMove) ReleaseLikeSteps();
    }
    // With swingSensivity 0 the bound is infinite (the sum is then never used to tilt).
    const float bound = 100.0f / character_Settings->swingSensivity;
    dX_Sum = std::clamp(dX_Sum, -bound, bound);
    const float dt = Time::deltaTime();
    // Dividing by the frame time turns the drag into a speed, which runnerControl multiplies by it
    // again. With controlSensivity 10 and 20 pixels in 0.02 s, dX is 2, Xmove is 40 and the step
    // is 0.8, whatever the frame rate. A frame of zero length gives no speed.
    Xmove = dt > 0.0f ? character_Settings->controlSensivity * dX / (25.0f * dt) : 0.0f;
}

void PlayerController::pressMove() {
    // Within the dead zone the finger asks for nothing; this also keeps the press frame from
    // walking along the direction the last drag left behind.
    if (pressJoystick && !DragInDeadZone()) move();
}

bool PlayerController::DragInDeadZone() const { return InsideDeadZone(Input::mousePosition() - firstPressPos, deadZone); }

void PlayerController::autoMove() { move(); }

float PlayerController::MoveSpeed() const { return _characterUpgradeSettings->CurrentCharacterSpeed(); }

float PlayerController::Heading() const { return -transform().localEulerAngles().y; }

Transform& PlayerController::root() const { return *transform().parent(); }

void PlayerController::MoveRoot(const glm::vec3& worldOffset) {
    if (engine::NavMeshAgent* agent = navmeshAgent.get()) {
        agent->Move(worldOffset);
        return;
    }
    Transform& r = root();
    const glm::vec3 from = r.position();
    r.SetPosition(scene().System<engine::NavigationWorld>().MoveAlongSurface(from, from + worldOffset));
}

void PlayerController::move() {
    const float speed = MoveSpeed();
    Transform& r = root();
    // The step vector is taken in the root's own axes.
    const glm::vec3 local = ControlType == Controls::runner ? r.forward() : direction;
    MoveRoot(r.rotation() * local * speed * Time::deltaTime());
}

void PlayerController::runnerControl() {
    const float dt = Time::deltaTime();
    if (Xmove != 0.0f) {
        const glm::vec3 here = transform().position();
        // The goal is the edge of the range on the side dragged to, so MoveTowards cannot pass it:
        // with a start x of 2 and HorizontalBounding 3 the goals are -1 and 5.
        const glm::vec3 target(playerFirstPos.x + Sign(Xmove) * character_Settings->HorizontalBounding, here.y, here.z);
        const glm::vec3 wanted = MoveTowards(here, target, dt * std::abs(Xmove));
        transform().SetPosition(scene().System<engine::NavigationWorld>().MoveAlongSurface(here, wanted));
        animationRot = directionSet(1.0f);
        playerMovingDirection(animationRot);
    } else if (std::abs(animationRot) > 5.0f) {
        if (animationRot > 0.0f) animationRot -= 200.0f * dt;
        if (animationRot < 0.0f) animationRot += 200.0f * dt;
        playerMovingDirection(animationRot);
    } else {
        animationRot = 0.0f;
        if (pressJoystick) playerMovingDirection(0.0f);
    }
    glm::vec3 follow = cameraFollowPoint->localPosition();
    // With the character facing along the root, a slide of 4 and HorizontalDamping 0.5 give a
    // local x of -2, so the point moves only 2 sideways.
    follow.x = -(transform().localPosition().x * camera_Settings->HorizontalDamping);
    cameraFollowPoint->SetLocalPosition(follow);
}

void PlayerController::swingControl() {
    const float sensitivity = character_Settings->swingSensivity;
    // generalControl bounds dX_Sum by 100 / swingSensivity, so the factor is at most 1: at 10, a
    // sum of 10 (100 pixels) gives the full maxTurnAngle. A release zeroes the sum and the root
    // turns back upright.
    const float tilt = dX_Sum == 0.0f
                           ? 0.0f
                           : Sign(dX_Sum) * character_Settings->maxTurnAngle * std::abs(sensitivity * dX_Sum / 100.0f);
    Transform& r = root();
    const glm::vec3 euler = r.eulerAngles();
    const glm::quat target = Transform::EulerToQuat({euler.x, euler.y, tilt});
    r.SetRotation(RotateTowards(r.rotation(), target, character_Settings->turnSmooth * Time::deltaTime()));
    glm::vec3 follow = cameraFollowPoint->localPosition();
    follow.x = -(transform().localPosition().x * camera_Settings->HorizontalDamping);
    cameraFollowPoint->SetLocalPosition(follow);
}

void PlayerController::joystickControl() {
    // Called before the press test, so direction follows the pointer even with nothing held, and
    // autoMove then walks along it.
    const float heading = directionSet(0.0f);
    if (!pressJoystick) return;
    if (DragInDeadZone()) {
        // The character stands: no turn toward the press point's "up", no walk in the blend.
        animator->SetFloat("x", 0.0f);
        animator->SetFloat("y", 0.0f);
        return;
    }
    // Heading grows to the right and yaw to the left, hence the minus. At sensivity 10 the turn
    // runs at 1000 degrees per second, half a turn in 0.18 s.
    const glm::quat target = Transform::EulerToQuat({0.0f, -heading, 0.0f});
    transform().SetRotation(
        RotateTowards(transform().rotation(), target, character_Settings->sensivity * 100.0f * Time::deltaTime()));
    playerMovingDirection(heading);
}

float PlayerController::directionSet(float GO) {
    secondPressPos = Input::mousePosition();
    glm::vec2 swipe = secondPressPos - firstPressPos;
    const float length = glm::length(swipe);
    swipe = length > 1e-5f ? swipe / length : glm::vec2(0.0f);
    currentSwipe = swipe;
    const float z = GO == 1.0f ? 1.0f : swipe.y;
    // Up the screen is the root's forward, which is -z in our axes.
    direction = glm::vec3(swipe.x, 0.0f, -z);
    // Straight up gives 0, right 90 and left -90; with GO 1 a full swipe right gives atan2(1, 1),
    // 45 degrees.
    return glm::degrees(std::atan2(swipe.x, z));
}

void PlayerController::playerMovingDirection(float RotY) {
    animator->speed = 1.0f + 0.1f * static_cast<float>(Globals::characterSpeedLevel);
    // The blend is the move direction as seen from the character: facing the way it moves gives
    // (0, 1), moving to its right gives (1, 0). Its length is 1, so CharacterAnimator shows a full
    // walk.
    const float a = glm::radians(Heading() - RotY + 90.0f);
    animator->SetFloat("x", std::cos(a));
    animator->SetFloat("y", std::sin(a));
}

void PlayerController::playerStop() {
    // Twice the time of the glide in smoothStop: at speed 6 and SmoothStop 30 the glide takes 0.2
    // s and the fade 0.4 s.
    const float duration = 2.0f * MoveSpeed() / character_Settings->SmoothStop;
    const float a = glm::radians(Heading() + 90.0f);
    engine::Ref<CharacterAnimator> anim = animator;
    engine::TweenSettings x(&gameObject(), std::cos(a), 0.0f, duration);
    x.OnUpdate([anim](float v) {
        if (CharacterAnimator* c = anim.get()) c->SetFloat("x", v);
    });
    engine::TweenSettings y(&gameObject(), std::sin(a), 0.0f, duration);
    y.OnUpdate([anim](float v) {
        if (CharacterAnimator* c = anim.get()) c->SetFloat("y", v);
    });
    scene().tweens().Play(std::move(x));
    scene().tweens().Play(std::move(y));
}

// --- routines --------------------------------------------------------------------------------

engine::Routine PlayerController::smoothStop() {
    float glideSpeed = MoveSpeed();
    // A tap without a drag: the release was within the dead zone of the press.
    if (InsideDeadZone(secondPressPos - firstPressPos, deadZone)) glideSpeed = 0.0f;
    // The character's forward now, taken in the root's own axes as the move step does.
    const glm::vec3 glideDirection = transform().forward();
    // The glide slows down to a stand, or ends where it is at the next press.
    if (glideSpeed > 0.0f)
        co_await engine::TimedCount(
            engine::ChangePace::PerSecond(-character_Settings->SmoothStop), glideSpeed, 0.0f,
            [&](float speed) { MoveRoot(root().rotation() * glideDirection * Time::deltaTime() * std::max(0.0f, speed)); },
            [] { return !Input::GetMouseButton(0); });
    // Undoes the level-based playback speed that playerMovingDirection set; its next call sets
    // that speed again.
    animator->speed = 1.0f;
}

engine::Routine PlayerController::CameraVerticalMove(float moveDistance, bool pressActive) {
    // Back is +z in the root's axes (its forward is -z).
    const float goalZ = camFirstPoint.z + 2.5f * moveDistance;
    while (true) {
        Transform* point = cameraFollowPoint.get();
        if (!point) co_return;
        const glm::vec3 now = point->localPosition();
        const glm::vec3 goal(now.x, now.y, goalZ);
        // The approach slows as it nears, so 0.1 counts as arrived. A press routine also quits on
        // release and a release routine on the next press, so the two do not pull against each
        // other.
        if (glm::distance(now, goal) <= 0.1f || pressJoystick != pressActive) co_return;
        // With VerticalDampingSpeed 5 and a frame of 0.02 s a tenth of the remaining gap closes;
        // the cap at 1 keeps a long frame from overshooting.
        const float fraction = std::clamp(camera_Settings->VerticalDampingSpeed * Time::deltaTime(), 0.0f, 1.0f);
        point->SetLocalPosition(now + (goal - now) * fraction);
        co_await engine::NextFrame();
    }
}

engine::Routine PlayerController::MoveTarget(engine::Ref<Transform> targetPosTR) {
    if (engine::NavMeshAgent* agent = navmeshAgent.get()) agent->isStopped = false;
    // The distance counts height too, so a target the agent cannot get within 0.1 of keeps this
    // loop running. A target that disappears ends it.
    while (targetPosTR && glm::distance(root().position(), targetPosTR->position()) > 0.1f) {
        animator->SetFloat("x", 0.0f);
        animator->SetFloat("y", 1.0f);
        if (engine::NavMeshAgent* a = navmeshAgent.get()) {
            a->SetDestination(targetPosTR->position());
            const glm::vec3 v = a->velocity();
            if (glm::length(v) > 1e-4f) {
                const float yaw = Transform::QuatToEuler(Transform::LookRotation(glm::normalize(v))).y;
                const glm::vec3 euler = transform().eulerAngles();
                const glm::quat facing = Transform::EulerToQuat({euler.x, yaw, euler.z});
                transform().SetRotation(RotateTowards(transform().rotation(), facing, 300.0f * Time::deltaTime()));
            }
        }
        co_await engine::NextFrame();
    }
    // At the spot the character turns to the target's facing over one second.
    co_await engine::TimedChange(
        engine::ChangePace::Over(1.0f),
        [&](float f) {
            animator->SetFloat("x", 0.0f);
            animator->SetFloat("y", 0.0f);
            if (engine::NavMeshAgent* a = navmeshAgent.get()) a->SetDestination(targetPosTR->position());
            // The slerp starts from the current rotation, not the one at arrival, so each call
            // closes the share f of what is left; at f = 1 the facing matches the target exactly.
            transform().SetRotation(glm::slerp(transform().rotation(), targetPosTR->rotation(), f));
        },
        [&] { return static_cast<bool>(targetPosTR); });
    if (engine::NavMeshAgent* a = navmeshAgent.get()) a->isStopped = true;
    // Set last: this pose overrides the walk blend until GameStart clears it.
    animator->SetBool("working", true);
}

engine::Routine PlayerController::Scaling() {
    constexpr float kPi = 3.14159265358979f;
    co_await engine::TimedCount(engine::ChangePace::PerSecond(5.0f), 0.0f, kPi, [this](float phase) {
        // Half a sine wave takes the scale from 1 up to 1.2 and back in pi / 5, about 0.63 s.
        transform().SetLocalScale(glm::vec3(1.0f + 0.2f * std::sin(phase)));
    });
    transform().SetLocalScale(glm::vec3(1.0f));
}
