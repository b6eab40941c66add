/*
 * Assembles the player as a tree of objects: a root that carries the walk, a character under it
 * that turns, the limbs the animator poses, and a separate camera that follows a point on the
 * character. BuildPlayer opens one build scope, adds the components and fills in their fields, so
 * the controller and the animator wake only once their references are in place. The returned
 * PlayerRig holds plain pointers into the scene.
 */
#include "game/player/PlayerBuilder.h"

#include "game/player/CharacterAnimator.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerSettingsData.h"
#include "game/models/ModelParts.h"
#include "game/presentation/BoingScale.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/VirtualCamera.h"

using engine::GameObject;
using engine::Transform;

namespace {

// A pivot object (hip, shoulder) with one hanging part below it.
Transform& Limb(engine::Scene& scene, Transform& parent, const std::string& name, glm::vec3 pivot, glm::vec3 size,
                const glm::vec4& colour, PartShape shape = PartShape::RoundedBox) {
    GameObject& joint = scene.CreateObject(name, &parent);
    joint.transform().SetLocalPosition(pivot);
    // The part hangs half its height below the joint, so its top sits at the pivot and turning the
    // joint swings it from there: a leg 0.74 long with its pivot at 0.74 just reaches the ground.
    AddPart(scene, joint.transform(), {name + "Part", shape, {0.0f, -size.y * 0.5f, 0.0f}, {0, 0, 0}, size, colour});
    return joint.transform();
}

struct Palette {
    glm::vec4 skin = HexColour("#f2c29b");
    glm::vec4 shirt = HexColour("#ff7a3d");
    glm::vec4 trousers = HexColour("#3e5c9a");
    glm::vec4 shoes = HexColour("#333842");
    glm::vec4 helmet = HexColour("#ffd23f");
};

// The low-poly builder: legs under the character, the torso, head and arms under the body
// (which bobs with the walk). Faces -z, as the character's forward.
void BuildModel(engine::Scene& scene, Transform& character, CharacterAnimator& animator) {
    const Palette c;
    animator.leftLeg = &Limb(scene, character, "LeftLeg", {-0.14f, 0.74f, 0.0f}, {0.22f, 0.74f, 0.26f}, c.trousers);
    animator.rightLeg = &Limb(scene, character, "RightLeg", {0.14f, 0.74f, 0.0f}, {0.22f, 0.74f, 0.26f}, c.trousers);
    for (Transform* leg : {animator.leftLeg.get(), animator.rightLeg.get()})
        AddPart(scene, *leg, {"Shoe", PartShape::RoundedBox, {0.0f, -0.7f, -0.06f}, {0, 0, 0}, {0.24f, 0.12f, 0.36f}, c.shoes});

    // Stays at the character's origin, so the part heights below count from the ground it stands
    // on. The legs are outside it and keep their height while the body bobs.
    GameObject& body = scene.CreateObject("Body", &character);
    animator.body = &body.transform();
    Transform& b = body.transform();
    AddPart(scene, b, {"Torso", PartShape::RoundedBox, {0.0f, 1.06f, 0.0f}, {0, 0, 0}, {0.62f, 0.7f, 0.38f}, c.shirt});
    AddPart(scene, b, {"Belt", PartShape::Box, {0.0f, 0.74f, 0.0f}, {0, 0, 0}, {0.6f, 0.1f, 0.36f}, c.trousers});
    AddPart(scene, b, {"Head", PartShape::Sphere, {0.0f, 1.66f, 0.0f}, {0, 0, 0}, {0.46f, 0.46f, 0.46f}, c.skin});
    AddPart(scene, b, {"Helmet", PartShape::Sphere, {0.0f, 1.78f, 0.0f}, {0, 0, 0}, {0.5f, 0.3f, 0.5f}, c.helmet});
    AddPart(scene, b, {"Brim", PartShape::Cylinder, {0.0f, 1.74f, -0.06f}, {0, 0, 0}, {0.58f, 0.04f, 0.6f}, c.helmet});
    AddPart(scene, b, {"Nose", PartShape::Sphere, {0.0f, 1.64f, -0.23f}, {0, 0, 0}, {0.09f, 0.09f, 0.09f}, c.skin});
    animator.leftArm = &Limb(scene, b, "LeftArm", {-0.4f, 1.36f, 0.0f}, {0.17f, 0.62f, 0.19f}, c.shirt);
    animator.rightArm = &Limb(scene, b, "RightArm", {0.4f, 1.36f, 0.0f}, {0.17f, 0.62f, 0.19f}, c.shirt);
    for (Transform* arm : {animator.leftArm.get(), animator.rightArm.get()})
        AddPart(scene, *arm, {"Hand", PartShape::Sphere, {0.0f, -0.64f, 0.0f}, {0, 0, 0}, {0.17f, 0.17f, 0.17f}, c.skin});
}

}  // namespace

PlayerRig BuildPlayer(engine::Scene& scene, const PlayerSettings& settings, const CharacterUpgradeSettings& upgrades,
                      const PlayerPlacement& placement, const engine::Prefab& pointText) {
    // Awake is held back until this scope closes: the controller's Awake checks and reads fields
    // that are set only after AddComponent, and the animator's reads the body that BuildModel
    // creates.
    engine::Scene::BuildScope build(scene);
    PlayerRig rig;

    GameObject& root = scene.CreateObject("PlayerRoot");
    root.transform().SetPosition(placement.position);
    rig.root = &root;
    auto& agent = root.AddComponent<engine::NavMeshAgent>();
    agent.speed = settings.agent.speed;
    agent.acceleration = settings.agent.acceleration;
    // MoveTarget waits until the root is within 0.1 of its target; a stopping distance above that
    // would leave it waiting.
    agent.stoppingDistance = 0.0f;
    agent.updateRotation = false;  // the controller turns the character, not the root
    agent.isStopped = true;        // it walks only during the walk to a spot
    rig.agent = &agent;

    // The root stays aligned with the camera (screen drags map onto its axes); the start heading
    // turns the character.
    GameObject& character = scene.CreateObject("Character", &root.transform());
    character.tag = "Player";
    // Heading counts clockwise and yaw counterclockwise, hence the minus: a heading of 90 gives a
    // yaw of -90 and the character faces +x.
    character.transform().SetLocalEulerAngles({0.0f, -placement.heading, 0.0f});
    rig.character = &character;
    auto& capsule = character.AddComponent<engine::CapsuleCollider>();
    capsule.SetRadius(0.4f);
    capsule.SetHeight(1.9f);
    capsule.SetCenter({0.0f, 0.95f, 0.0f});
    // Kinematic because the agent and the controller write the position themselves.
    character.AddComponent<engine::Rigidbody>().SetKinematic(true);

    character.AddComponent<BoingScale>();  // the pulse of a character upgrade

    auto& animator = character.AddComponent<CharacterAnimator>();
    BuildModel(scene, character.transform(), animator);
    rig.animator = &animator;

    GameObject& anchor = scene.CreateObject("StackAnchor", &character.transform());
    // The character faces -z, so +z is behind it; the torso's back is at 0.19, which puts the
    // anchor 0.23 behind it.
    anchor.transform().SetLocalPosition({0.0f, 0.85f, 0.42f});
    rig.stackAnchor = &anchor.transform();

    // Under the character: the runner's slide carries it along, and the controller's local x
    // (minus the slide times HorizontalDamping) makes the camera follow only part of the slide.
    GameObject& followPoint = scene.CreateObject("CameraFollowPoint", &character.transform());
    // Has to be in place before the controller's Awake, which keeps this local position as the
    // rest point of the camera moves.
    followPoint.transform().SetLocalPosition(settings.followCamera.followPointOffset);
    rig.cameraFollowPoint = &followPoint.transform();

    GameObject& cameraObject = scene.CreateObject("PlayerCam");
    // Starts where the follow offset puts it, so the damping has no gap to close in the first
    // frames.
    cameraObject.transform().SetPosition(followPoint.transform().position() + settings.followCamera.offset);
    cameraObject.transform().SetEulerAngles({settings.followCamera.pitch, 0.0f, 0.0f});
    auto& cam = cameraObject.AddComponent<engine::VirtualCamera>();
    cam.follow = &followPoint.transform();
    cam.followOffset = settings.followCamera.offset;
    cam.lookAtOffset = settings.followCamera.lookAtOffset;  // used once something is looked at (joystick)
    cam.fieldOfView = settings.followCamera.fieldOfView;
    cam.positionDamping = settings.followCamera.positionDamping;
    cam.SetPriority(settings.followCamera.priority);
    rig.camera = &cam;

    auto& controller = character.AddComponent<PlayerController>();
    // Init reads these two in Awake to choose the steps it registers, so they must be set before
    // the scope closes.
    controller.ControlType = settings.controlType;
    controller.moveSelect = settings.moveSelect;
    // Addresses, not copies: the controller reads through them as it runs, so a value changed in
    // the settings takes effect in play.
    controller.character_Settings = &settings.control;
    controller.deadZone = settings.joystick.deadZone;
    controller.camera_Settings = &settings.camera;
    controller._characterUpgradeSettings = &upgrades;
    controller.cameraFollowPoint = &followPoint.transform();
    controller.PlayerCam = &cam;
    controller.animator = &animator;
    controller.navmeshAgent = &agent;
    controller.pointText = pointText;
    rig.controller = &controller;
    return rig;
}
