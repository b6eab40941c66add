#pragma once
// Walks the player character on the character platform.
//
// The player is a two-level hierarchy: this component sits on the character (the animated
// model with its collider); the character's parent is the root, which carries the motion.
// Straight moves and the glide translate the root, the swing scheme tilts the root, the
// path-finding agent (on the root) walks the root; the runner scheme slides the character itself
// sideways, and the joystick scheme and the walk to a spot turn the character itself. Every
// move made here goes along the navigation mesh (NavMeshAgent::Move, MoveAlongSurface), so the
// character stays on the walkable ground and out of buildings and props.
//
// Headings. Screen drags give headings measured clockwise seen from above, 0 along the root's
// forward (up the screen), +90 to the right. The engine's yaw turns the other way, so the
// character's heading is minus its local yaw; `Heading()` reads it.
//
// Control. Without control (after creation, after PlayerControlDeActive) nothing samples the
// pointer; GameStart adds `_Update` to OnUpdate and each frame's Update runs it: pointer
// sampling, then the move step and the steering step of OnControl (filled once, at creation).
// `hasControl()` tells the rest of the game whether the player steers now. The controller takes
// its entries out of both lists by their tokens, so an entry anyone else added stays.
// Pointer positions are pixels, origin bottom left.
#include <cstdint>
#include <string>
#include <vector>
#include <glm/glm.hpp>

#include "game/player/ControlSettings.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Prefab.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"

namespace engine {
class GameObject;
class NavMeshAgent;
class VirtualCamera;
namespace ui {
class RectTransform;
}
}  // namespace engine
class CharacterAnimator;
class CollisionController;
class StackCollect;
struct CharacterUpgradeSettings;

class PlayerController : public engine::Component {
public:
    enum class Controls : int32_t { runner = 0, joystick = 1, swing = 2, none = 3 };
    enum class Move : int32_t { AutoMove = 0, PressMove = 1 };

    // The live controller: set in Awake, cleared when it is destroyed.
    static inline PlayerController* Instance = nullptr;
    // Filled once in Awake with the move step and the steering step. The entries of both lists
    // are bound to their controller: a gone controller's steps never run.
    static inline engine::Event<> OnControl;
    // Holds `_Update` while the player has control (once per GameStart), empty otherwise.
    static inline engine::Event<> OnUpdate;
    // Whether the player has control now: OnUpdate holds a step (from GameStart until
    // PlayerControlDeActive, or until the controller is gone).
    static bool hasControl() { return OnUpdate.HasHandlers(); }

    // --- set before Awake (the builder does) -----------------------------------------------
    Controls ControlType = Controls::runner;
    Move moveSelect = Move::AutoMove;
    // Tuning assets; must be set and outlive the scene (Awake throws std::logic_error if not).
    const controlSettings* character_Settings = nullptr;
    const CharacterUpgradeSettings* _characterUpgradeSettings = nullptr;
    const CameraSettings* camera_Settings = nullptr;
    engine::Ref<engine::Transform> cameraFollowPoint;  // required
    engine::Ref<engine::VirtualCamera> PlayerCam;      // joystick: follows and looks at the root; may be null
    engine::Ref<CharacterAnimator> animator;           // required
    engine::Ref<engine::NavMeshAgent> navmeshAgent;    // on the root; needed for the walk to a spot
    engine::Ref<engine::GameObject> moneyTarget;       // may be null
    engine::Ref<engine::ui::RectTransform> moneylabel; // may be null
    engine::Ref<CollisionController> magnet;           // may be null until carrying is attached
    engine::Ref<StackCollect> _stackCollect;           // may be null until carrying is attached
    engine::Prefab pointText;                          // the upgrade text popup (a game Text3D)
    // Steering dead zone in canvas units (SteeringDeadZone.h): while the finger stays this close
    // to where it went down, press-move does not walk and the joystick scheme does not turn, and
    // a release there does not glide.
    float deadZone = 0.0f;

    // --- runtime state (public for the game code that reads it and for tests) ---------------
    glm::vec3 playerFirstPos{0.0f};
    glm::vec3 camFirstPoint{0.0f};
    glm::vec2 firstPressPos{0.0f};
    glm::vec2 secondPressPos{0.0f};
    glm::vec2 currentSwipe{0.0f};
    glm::vec3 direction{0.0f, 0.0f, -1.0f};  // in the root's own axes
    float Xmove = 0.0f;
    float preX = 0.0f, preY = 0.0f;
    float dX = 0.0f;
    float dX_Sum = 0.0f;
    bool pressJoystick = false;
    bool pressOnUi_ = false;  // the held press began on the UI
    float animationRot = 0.0f;

    // Gives control to the player: appends `_Update` to OnUpdate (twice after two calls) and
    // sets "working" to false.
    void GameStart();
    // Takes control away: takes every controller's `_Update` out of OnUpdate, ends the press; in press-move also starts the glide,
    // the follow-point return and the stop blend, as a release does.
    void PlayerControlDeActive();
    // Throws the carried items off (when a stack is attached), then walks the root to
    // `targetPosTR` with the agent: the walk ends within 0.1 of it, turns to its rotation over
    // about a second, stops the agent and sets "working". The spot must lie on the walkable
    // ground (the walk ends only within 0.1 of it). Throws std::logic_error without navmeshAgent.
    void PlayerSetDestination(engine::Transform& targetPosTR);
    // A copy of `pointText` 2 units above the character, identity rotation, showing
    // `upgradeName` ("+Speed"). Throws std::logic_error when pointText is not set or has no
    // game Text3D on its root.
    void UpgradeTextSpawn(const std::string& upgradeName);
    // Starts the scale swell (the character grows by up to 20 % and back in about 0.6 s).
    void CharacterScaling();

    // Steps (public as in the original design; game code normally has no reason to call them).
    void autoMove();
    void pressMove();
    // Playback speed from the speed level, and "x"/"y" from the character's heading against `RotY`.
    void playerMovingDirection(float RotY);
    // The stop blend: "x" and "y" tween to 0 over 2 x speed / SmoothStop seconds.
    void playerStop();

    // The move speed now: characterSpeed at Globals::characterSpeedLevel.
    float MoveSpeed() const;
    // The character's heading in degrees (clockwise from the root's forward), see the top.
    float Heading() const;
    // Whether the finger is within the dead zone of the press point now.
    bool DragInDeadZone() const;
    engine::Transform& root() const;

    // Awake: publishes Instance, takes the entries of earlier controllers out of both lists,
    // records the start positions, fills OnControl (Init).
    void Awake() override;
    // First frame: places moneyTarget under the money counter.
    void Start() override;
    // Every frame: runs OnUpdate.
    void Update() override;
    // Clears Instance when this is the live controller (its list entries go with it).
    void OnDestroy() override;

private:
    // The tokens of the entries controllers added to OnControl and OnUpdate (shared like the
    // lists: a takeover or a PlayerControlDeActive takes out those of every controller).
    static inline std::vector<engine::EventToken> controlEntries_;
    static inline std::vector<engine::EventToken> updateEntries_;

    void Init();
    void _Update();
    void generalControl();
    void move();
    void runnerControl();
    void swingControl();
    void joystickControl();
    float directionSet(float GO);
    // Moves the root by a world offset along the walkable surface.
    void MoveRoot(const glm::vec3& worldOffset);
    void ReleaseLikeSteps();

    engine::Routine MoveTarget(engine::Ref<engine::Transform> targetPosTR);
    engine::Routine CameraVerticalMove(float moveDistance, bool pressActive);
    engine::Routine smoothStop();
    engine::Routine Scaling();
};
