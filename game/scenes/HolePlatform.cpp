#include "game/scenes/HolePlatform.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "game/carrying/ItemModels.h"
#include "game/construction/CameraManager.h"
#include "game/construction/IndicatorManager.h"
#include "game/hole/Dedector.h"
#include "game/hole/EnvironmentList.h"
#include "game/hole/Environments.h"
#include "game/hole/HoleController.h"
#include "game/hole/HoleData.h"
#include "game/hole/HoleManager.h"
#include "game/hole/HoleModels.h"
#include "game/hole/HiddenOnceSteered.h"
#include "game/hole/HiddenWhenPlayGoesUp.h"
#include "game/hole/HoleTimer.h"
#include "game/hole/OpeningWindow.h"
#include "game/hole/PlatformSwitchManager.h"
#include "game/hole/RimSparkles.h"
#include "game/hole/RunTally.h"
#include "game/hole/SeeThroughBlocks.h"
#include "game/hole/ShownWhileHoleInPlay.h"
#include "game/hole/TransUpPlatform.h"
#include "game/hole/popups/PopupPrefabs.h"
#include "game/presentation/ShownWhileFilled.h"
#include "game/models/ModelParts.h"
#include "game/models/Scenery.h"
#include "game/player/WalkableSpot.h"
#include "game/presentation/BoingScale.h"
#include "game/presentation/PanelScaling.h"
#include "game/scenes/CharacterPlatformData.h"
#include "game/scenes/UiBuilder.h"
#include "game/state/StoredSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/VirtualCamera.h"
#include "platform/ui/Slider.h"

using engine::GameObject;
using engine::Scene;
using engine::Transform;

namespace {

// What each camera draws: the hole camera the upper platform (and the top of the pit), the
// character camera the lower platform, never the underside of the upper one.
constexpr float kHoleViewLowest = -2.0f;
constexpr float kCharacterViewHighest = -1.0f;
// Shadows on the hole platform lie this far above its ground, over the markings.
constexpr float kShadowHeight = 0.03f;
constexpr glm::vec3 kShadowDrift{-0.16f, 0.0f, -0.2f};  // per metre of footprint

GameObject& BuildGround(Scene& s, const HoleTuning& t) {
    auto mesh = std::make_shared<engine::Mesh>(HoleGroundMesh(t.groundWidth, t.groundDepth, {t.holeStart.x, t.holeStart.z},
                                                              t.openingRadius, t.rimSegments, t.groundColour));

    // Not tagged "Ground": only the character platform's ground is where swallowed things land.
    GameObject& ground = s.CreateObject("HoleGround");
    ground.AddComponent<engine::MeshRenderer>(mesh, SharedMaterial(glm::vec4(1.0f)));
    ground.AddComponent<engine::MeshCollider>().SetMesh(mesh->Positions(), mesh->indices());

    // The platform's edge: four slabs around the border (no floor under it: the opening goes
    // through).
    const float w = t.groundWidth, d = t.groundDepth, h = t.edgeThickness, e = 0.5f;
    ModelDescription edge;
    edge.parts.push_back({"EdgeNear", PartShape::Box, {0, -h * 0.5f, d * 0.5f + e * 0.5f}, {}, {w + 2 * e, h, e}, t.edgeColour});
    edge.parts.push_back({"EdgeFar", PartShape::Box, {0, -h * 0.5f, -d * 0.5f - e * 0.5f}, {}, {w + 2 * e, h, e}, t.edgeColour});
    edge.parts.push_back({"EdgeLeft", PartShape::Box, {-w * 0.5f - e * 0.5f, -h * 0.5f, 0}, {}, {e, h, d}, t.edgeColour});
    edge.parts.push_back({"EdgeRight", PartShape::Box, {w * 0.5f + e * 0.5f, -h * 0.5f, 0}, {}, {e, h, d}, t.edgeColour});
    BuildModel(s, edge, "HoleGroundEdge");
    return ground;
}

struct HoleObjects {
    HoleManager* manager = nullptr;
    HoleController* controller = nullptr;
    Transform* followPoint = nullptr;
};

HoleObjects BuildHole(Scene& s, const HoleTuning& t, const UpgradeSettings& upgrades, GameObject& ground) {
    HoleObjects out;
    GameObject& followPoint = s.CreateObject("HoleCameraFollowPoint");
    followPoint.transform().SetPosition({t.holeStart.x, 0.0f, t.holeStart.z + t.cameraFollowLead});
    out.followPoint = &followPoint.transform();

    GameObject& hole = s.CreateObject("Hole");
    hole.transform().SetPosition(t.holeStart);
    hole.AddComponent<BoingScale>();

    // The pit under the opening: dark walls fading to black, the glowing rim on top of it.
    GameObject& pit = s.CreateObject("HoleCylinder", &hole.transform());
    pit.transform().SetLocalScale(glm::vec3(0.0f));
    auto pitLook = engine::Material::Unlit(glm::vec4(1.0f), "HolePit");
    pitLook->receivesFog = false;
    GameObject& pitMesh = s.CreateObject("HolePit", &pit.transform());
    pitMesh.transform().SetLocalScale(glm::vec3(t.openingRadius));
    pitMesh.AddComponent<engine::MeshRenderer>(std::make_shared<engine::Mesh>(PitMesh(t.pitDepth, 48, t.pitColour)), pitLook);
    auto rimLook = engine::Material::Transparent(glm::vec4(1.0f), false, "HoleRim");
    GameObject& rim = s.CreateObject("HoleRim", &pitMesh.transform());
    // Above the top layer of the ground's markings (2 cm) at every hole size (the pit scales with
    // the radius, from 1 m up), so the glow never shares a plane with them.
    rim.transform().SetLocalPosition({0.0f, 0.026f, 0.0f});
    rim.AddComponent<engine::MeshRenderer>(std::make_shared<engine::Mesh>(RingMesh(1.0f, 1.22f, 72, t.rimGlowColour)), rimLook);

    GameObject& particle = s.CreateObject("HoleParticle", &hole.transform());
    particle.transform().SetLocalScale(glm::vec3(0.0f));
    auto& sparkles = particle.AddComponent<engine::ParticleSystem>();
    sparkles.looping = true;
    sparkles.playOnAwake = true;
    sparkles.ratePerSecond = 18.0f;
    sparkles.startColour = t.rimGlowColour;
    sparkles.startSize = 0.09f;
    sparkles.startSpeed = 1.6f;
    sparkles.spread = 12.0f;
    sparkles.gravity = -0.5f;
    sparkles.lifetime = 0.9f;
    sparkles.shape = engine::ParticleShape::Quad;
    particle.AddComponent<RimSparkles>().sparkles = &sparkles;

    // The controller's object is as wide as the opening; its trigger is the detector.
    GameObject& control = s.CreateObject("HoleController", &hole.transform());
    auto& detector = control.AddComponent<engine::SphereCollider>();
    detector.SetRadius(t.detectorRadius * t.openingRadius);
    detector.SetTrigger(true);
    detector.SetEnabled(false);
    control.AddComponent<Dedector>();
    auto& controller = control.AddComponent<HoleController>();
    controller._holeUpgradeSettings = &upgrades.hole;
    controller.cameraFollowPoint = &followPoint.transform();
    controller.deadZone = t.steeringDeadZone;
    controller.followLead = t.cameraFollowLead;
    out.controller = &controller;

    auto& manager = hole.AddComponent<HoleManager>();
    manager.holeController = &controller;
    manager.holeCylinder = &pit.transform();
    manager.holeParticle = &particle.transform();
    manager._holeUpgradeSettings = &upgrades.hole;
    manager.meshFilter = ground.GetComponent<engine::MeshRenderer>();
    manager.meshCollider = ground.GetComponent<engine::MeshCollider>();
    manager.standartDistance = t.standartDistance;
    manager.sparkles = &sparkles;
    out.manager = &manager;
    return out;
}

// The footprint of an object's collider on the ground, as an axis-aligned rectangle.
struct Footprint {
    glm::vec2 min, max;
    float bottom, top;
};

Footprint FootprintOf(const EnvironmentDescription& desc, const EnvironmentModel& model) {
    const float a = glm::radians(desc.heading);
    const float c = std::abs(std::cos(a)), sn = std::abs(std::sin(a));
    const glm::vec2 half(0.5f * (model.colliderSize.x * c + model.colliderSize.z * sn),
                         0.5f * (model.colliderSize.x * sn + model.colliderSize.z * c));
    const glm::vec2 centre(desc.position.x, desc.position.z);
    const float bottom = desc.position.y + model.colliderCenter.y - 0.5f * model.colliderSize.y;
    return {centre - half, centre + half, bottom, bottom + model.colliderSize.y};
}

Environments& BuildEnvironment(Scene& s, const HoleWorld& world, const EnvironmentDescription& desc, int tier, int index,
                               const std::array<engine::Prefab, 3>& items, const engine::Prefab& popup,
                               const std::shared_ptr<engine::Material>& shadowLook) {
    const EnvironmentModel& model = world.models.at(desc.model);
    // The object sits at the middle of its collider, with the model below it as a child: a body
    // whose one box is centred on it is a plain box to the physics, not a compound.
    GameObject& o = s.CreateObject(StoredKeys::EnvironmentKey(tier, index));
    o.transform().SetEulerAngles({0.0f, desc.heading, 0.0f});
    o.transform().SetPosition(desc.position + o.transform().rotation() * model.colliderCenter);
    GameObject& look = BuildModel(s, model.model, "Model", &o.transform());
    look.transform().SetLocalPosition(-model.colliderCenter);
    o.AddComponent<engine::BoxCollider>().SetSize(model.colliderSize);
    auto& body = o.AddComponent<engine::Rigidbody>();
    body.SetKinematic(true);
    auto& e = o.AddComponent<Environments>();
    e.collectLevel = tier;
    e.earnMoney = desc.earnMoney;
    e.coinCount = desc.coinCount;
    e.coinPrefabs = items;
    e.point = popup;
    e.deadParticlePrefab = LandingBurstPrefab(model.model.parts.front().colour);
    const auto locked = LockedPartMaterial(world.lockedColour, world.lockedSaturation);
    for (engine::MeshRenderer* r : o.GetComponentsInChildren<engine::MeshRenderer>(true)) {
        e.childrenMesh.emplace_back(r);
        e._unlockMaterial.push_back(r->material);
        r->material = locked;
    }
    // What stands on the ground casts a shadow on it (not what stands on something else), clear of
    // the markings; it goes down the opening with its object.
    if (desc.position.y < 0.05f) {
        const glm::vec2 footprint(model.colliderSize.x, model.colliderSize.z);
        // Drifted a little the way the light travels, so it shows beside its object.
        const glm::vec3 drift = glm::inverse(o.transform().rotation()) * (kShadowDrift * std::max(footprint.x, footprint.y));
        engine::AddBlobShadow(o, footprint * 1.5f + 0.45f, 0.0f, shadowLook)
            .transform()
            .SetLocalPosition(glm::vec3(0.0f, kShadowHeight, 0.0f) - model.colliderCenter + drift);
    }
    o.SetActive(false);
    return e;
}

// Every object learns what stands on it, so that letting it go lets those go too.
void LinkSupports(const HoleWorld& world, const std::vector<std::pair<const EnvironmentDescription*, Environments*>>& all) {
    std::vector<Footprint> prints;
    prints.reserve(all.size());
    for (const auto& [desc, e] : all) prints.push_back(FootprintOf(*desc, world.models.at(desc->model)));
    for (size_t i = 0; i < all.size(); ++i) {
        for (size_t j = 0; j < all.size(); ++j) {
            if (i == j) continue;
            const Footprint& below = prints[i];
            const Footprint& up = prints[j];
            if (std::abs(up.bottom - below.top) > 0.06f) continue;
            if (up.min.x >= below.max.x || up.max.x <= below.min.x || up.min.y >= below.max.y || up.max.y <= below.min.y)
                continue;
            all[i].second->above.emplace_back(all[j].second);
        }
    }
}

EnvironmentList& BuildEnvironments(Scene& s, const HoleWorld& world, const CharacterPlatformData& lower,
                                   const std::shared_ptr<engine::Material>& shadowLook) {
    std::array<engine::Prefab, 3> items = {ItemPrefab(0, lower.carrying), ItemPrefab(1, lower.carrying),
                                           ItemPrefab(2, lower.carrying)};
    const engine::Prefab popup = MoneyPopupPrefab();
    GameObject& listObject = s.CreateObject("EnvironmentList");
    auto& list = listObject.AddComponent<EnvironmentList>();
    list.refillBelow = world.refillBelow;
    list._collectableArrangement = lower.carrying.arrangement.get();
    std::vector<engine::Ref<Environments>>* lists[3] = {&list.L1environments, &list.L2environments, &list.L3environments};
    std::vector<std::pair<const EnvironmentDescription*, Environments*>> all;
    for (int tier = 0; tier < 3; ++tier) {
        const auto& descriptions = world.tiers[static_cast<size_t>(tier)];
        for (size_t i = 0; i < descriptions.size(); ++i) {
            Environments& e = BuildEnvironment(s, world, descriptions[i], tier, static_cast<int>(i), items, popup, shadowLook);
            lists[tier]->emplace_back(&e);
            all.emplace_back(&descriptions[i], &e);
        }
    }
    LinkSupports(world, all);
    return list;
}

engine::VirtualCamera& BuildHoleCamera(Scene& s, const HoleTuning& t, const SceneryData& scenery, Transform& followPoint) {
    GameObject& o = s.CreateObject("HoleCam");
    o.transform().SetPosition(followPoint.position() + t.cameraOffset);
    o.transform().SetEulerAngles({t.cameraPitch, 0.0f, 0.0f});
    auto& cam = o.AddComponent<engine::VirtualCamera>();
    cam.follow = &followPoint;
    cam.followOffset = t.cameraOffset;
    cam.fieldOfView = t.cameraFieldOfView;
    cam.positionDamping = 0.15f;
    cam.visibleHeights = {kHoleViewLowest, std::numeric_limits<float>::infinity()};
    // It follows the hole across the town but keeps its view over the town, not the sky past it.
    cam.framing = {true, scenery.viewArea, 0.0f, scenery.maxShift};
    // Live from the start: a first launch begins on the hole platform.
    cam.SetPriority(PlatformSwitchManager::kLivePriority);
    return cam;
}

HoleTimer& BuildTimer(Scene& s, Transform& canvas, const HoleTuning& t, const UpgradeSettings& upgrades) {
    using namespace uibuild;
    GameObject& holder = Panel(s, canvas, "HoleUi");
    GameObject& pill = Box(s, holder.transform(), "HoleTimerPill", {0.5f, 1.0f}, {300, 130}, {0, -270});
    AddImage(pill, kInk, engine::ui::ImageShape::RoundedRectangle, 65).color.a = 0.8f;
    GameObject& label = Panel(s, pill.transform(), "HoleTimerText");
    engine::ui::Text& text = AddText(label, "00:20", 76, kWhite);
    text.shadow = true;
    // The timer stays on the holder, which never hides: hiding the pill must not stop a countdown.
    auto& timer = holder.AddComponent<HoleTimer>();
    timer._holeUpgradeSettings = &upgrades.hole;
    timer.counterText = &text;
    timer.targetColor = t.timerPulseColour;
    holder.AddComponent<ShownWhileHoleInPlay>().target = &pill;
    return timer;
}

// "TIME'S UP" and the card of what the run did (RunTally), over the screen's upper half, where
// neither covers the character; none of it takes the pointer.
RunTally& BuildRunTally(Scene& s, Transform& canvas, HoleTimer& timer, EnvironmentList& environments) {
    using namespace uibuild;
    GameObject& holder = Panel(s, canvas, "RunTally");
    GameObject& timeUp = HintText(s, holder.transform(), "TimeUpText", "TIME'S UP", {0.5f, 0.66f}, 150);
    timeUp.GetComponent<engine::ui::Text>()->color = kGold;
    timeUp.AddComponent<PanelScaling>();
    timeUp.SetActive(false);

    GameObject& card = Box(s, holder.transform(), "RunTallyCard", {0.5f, 0.68f}, {960, 330});
    AddImage(card, kShade, engine::ui::ImageShape::RoundedRectangle, 48).raycastTarget = false;
    card.AddComponent<PanelScaling>();
    engine::ui::Text* values[3] = {};
    const char* captions[3] = {"SWALLOWED", "EARNED", "CITY CLEARED"};
    for (int i = 0; i < 3; ++i) {
        const float x = (static_cast<float>(i) - 1.0f) * 310.0f;
        GameObject& value = Box(s, card.transform(), std::string("RunTallyValue") + std::to_string(i), {0.5f, 0.5f},
                                {300, 130}, {x, 40});
        values[i] = &AddText(value, "0", 96, i == 1 ? kGold : kWhite);
        values[i]->shadow = true;
        GameObject& caption = Box(s, card.transform(), std::string("RunTallyCaption") + std::to_string(i), {0.5f, 0.5f},
                                  {310, 70}, {x, -80});
        AddText(caption, captions[i], 34, glm::vec4(1.0f, 1.0f, 1.0f, 0.8f));
    }
    card.SetActive(false);

    auto& tally = holder.AddComponent<RunTally>();
    tally.timer = &timer;
    tally.environments = &environments;
    tally.timeUpGO = &timeUp;
    tally.tallyGO = &card;
    tally.swallowedText = values[0];
    tally.earnedText = values[1];
    tally.clearedText = values[2];
    return tally;
}

struct Tutorials {
    GameObject* steering = nullptr;
    GameObject* firstHint = nullptr;
    GameObject* collect = nullptr;
};

Tutorials BuildTutorials(Scene& s, Transform& canvas, PlatformSwitchManager& platforms) {
    using namespace uibuild;
    Tutorials out;
    GameObject& steering = Panel(s, canvas, "JoystickTutorial");
    HintText(s, steering.transform(), "JoystickTutorialText", "DRAG TO MOVE THE HOLE", {0.5f, 0.40f}, 64);
    SwipeHand(s, steering.transform(), "SwipeHand", {0.5f, 0.33f});
    steering.AddComponent<HiddenOnceSteered>();
    steering.SetActive(false);
    out.steering = &steering;

    GameObject& hint = Panel(s, canvas, "DropTheJunks");
    HintText(s, hint.transform(), "DropTheJunksText", "SWALLOW THE SMALL STUFF FIRST!", {0.5f, 0.10f}, 50);
    hint.SetActive(false);
    out.firstHint = &hint;

    GameObject& collect = Panel(s, canvas, "JoystickTutorial2");
    // High on the screen: the items it asks for lie around and below the character.
    GameObject& card = Box(s, collect.transform(), "JoystickTutorial2Card", {0.5f, 0.80f}, {900, 340});
    AddImage(card, kShade);
    HintText(s, card.transform(), "JoystickTutorial2Text", "PICK UP WHAT FELL\nAND BUILD THE CITY", {0.5f, 0.66f}, 60);
    AddButton(s, card.transform(), "JoystickTutorial2Ok", {0.5f, 0.0f}, {300, 120}, {0, 90}, kGreen, "OK", platforms,
              [&platforms] { platforms.JoyStick2Close(); });
    collect.AddComponent<HiddenWhenPlayGoesUp>();
    collect.SetActive(false);
    out.collect = &collect;
    return out;
}

TransUpPlatform& BuildPad(Scene& s, const HoleTuning& t, const CharacterPlatformLayout& layout, Transform& canvas) {
    using namespace uibuild;
    GameObject& pad = s.CreateObject("TransferPad");
    pad.transform().SetPosition(layout.origin + t.padPosition);
    ModelDescription look;
    look.parts.push_back({"PadBase", PartShape::Cylinder, {0, 0.04f, 0}, {}, {2 * t.padRadius + 0.3f, 0.08f, 2 * t.padRadius + 0.3f},
                          glm::vec4(1.0f)});
    look.parts.push_back({"PadTop", PartShape::Cylinder, {0, 0.1f, 0}, {}, {2 * t.padRadius, 0.06f, 2 * t.padRadius}, t.padColour});
    look.parts.push_back({"PadArrow", PartShape::Cone, {0, 0.45f, 0}, {}, {0.7f, 0.5f, 0.7f}, glm::vec4(1.0f)});
    BuildModel(s, look, "TransferPadModel", &pad.transform());
    auto& trigger = pad.AddComponent<engine::BoxCollider>();
    trigger.SetSize({2 * t.padRadius, 2.0f, 2 * t.padRadius});
    trigger.SetCenter({0.0f, 1.0f, 0.0f});
    trigger.SetTrigger(true);

    GameObject& sparkleObject = s.CreateObject("BlinkUpParticle", &pad.transform());
    auto& sparkles = sparkleObject.AddComponent<engine::ParticleSystem>();
    sparkles.looping = true;
    sparkles.ratePerSecond = 40.0f;
    sparkles.startRadius = t.padRadius;
    sparkles.startColour = t.padColour;
    sparkles.startSpeed = 3.0f;
    sparkles.spread = 8.0f;
    sparkles.gravity = -1.0f;
    sparkles.lifetime = 0.8f;
    sparkles.startSize = 0.12f;

    // The character stands in the middle of the pad during the run: walking off re-arms it.
    GameObject& target = s.CreateObject("PadTarget", &pad.transform());
    target.AddComponent<WalkableSpot>();

    GameObject& bar = Box(s, canvas, "TransferCharge", {0.5f, 0.0f}, {560, 56}, {0, 660});
    AddImage(bar, kShade, engine::ui::ImageShape::RoundedRectangle, 28);
    GameObject& fill = s.CreateObject("TransferChargeFill", &bar.transform());
    fill.AddComponent<engine::ui::RectTransform>().SetStretch({8, 8}, {8, 8});
    AddImage(fill, kBlue, engine::ui::ImageShape::RoundedRectangle, 20);
    auto& slider = bar.AddComponent<engine::ui::Slider>();
    slider.fillRect = fill.GetComponent<engine::ui::RectTransform>();
    GameObject& watcher = s.CreateObject("TransferChargeWatcher", &canvas);
    auto& shown = watcher.AddComponent<ShownWhileFilled>();
    shown.slider = &slider;
    shown.bar = &bar;

    auto& transfer = pad.AddComponent<TransUpPlatform>();
    transfer.blinkUpPaticle = &sparkles;
    transfer.characterTargetPosTR = &target.transform();
    transfer._slider = &slider;
    return transfer;
}

}  // namespace

HolePlatformRig BuildHolePlatform(Scene& s, const HoleData& data, const CharacterPlatformData& lower,
                                  const CharacterPlatform& character, GameObject& canvasObject) {
    Scene::BuildScope scope(s);
    const HoleTuning& t = data.tuning;
    HolePlatformRig rig;
    // Fog is for the character platform: the first launch begins up here, in the clear.
    engine::RenderWorld::Of(s).settings.fog.enabled = false;

    rig.ground = &BuildGround(s, t);
    HoleObjects hole = BuildHole(s, t, lower.upgrades, *rig.ground);
    rig.hole = hole.manager;
    rig.controller = hole.controller;
    auto shadowLook = std::make_shared<engine::Material>(*engine::BlobShadowMaterial());
    shadowLook->colour.a = 0.45f;
    rig.environments = &BuildEnvironments(s, data.world, lower, shadowLook);
    auto& window = s.CreateObject("OpeningWindow").AddComponent<OpeningWindow>();
    window.hole = rig.hole;
    window.openingRadius = t.openingRadius;
    // The streets and the town round the play area: one mesh, cut by the opening like the shadows.
    auto sceneryLook = engine::Material::Lit(glm::vec4(1.0f), "HoleScenery");
    BuildScenery(s, data.scenery, 0.0f, sceneryLook, engine::BlobShadowMaterial());
    window.looks = {shadowLook, sceneryLook};
    rig.holeCamera = &BuildHoleCamera(s, t, data.scenery, *hole.followPoint);
    // What stands between the camera and the hole turns see-through.
    auto& seeThrough = s.CreateObject("SeeThroughBlocks").AddComponent<SeeThroughBlocks>();
    seeThrough.hole = rig.hole;
    seeThrough.blocks = rig.environments;
    seeThrough.fadedAlpha = t.seeThroughAlpha;
    seeThrough.fadeSeconds = t.seeThroughSeconds;
    seeThrough.margin = t.seeThroughMargin;
    if (engine::VirtualCamera* cam = character.player.camera)
        cam->visibleHeights = {-std::numeric_limits<float>::infinity(), kCharacterViewHighest};

    GameObject& switchObject = s.CreateObject("PlatformSwitchManager");
    auto& platforms = switchObject.AddComponent<PlatformSwitchManager>();
    Transform& canvas = canvasObject.transform();
    rig.timer = &BuildTimer(s, canvas, t, lower.upgrades);
    rig.hole->_holeTimer = rig.timer;
    BuildRunTally(s, canvas, *rig.timer, *rig.environments);
    rig.pad = &BuildPad(s, t, lower.layout, canvas);
    const Tutorials tutorials = BuildTutorials(s, canvas, platforms);

    platforms.holeCam = rig.holeCamera;
    platforms.characterCam = character.player.camera;
    platforms.joystickTutorialGO = tutorials.steering;
    platforms.joystickTutorial2GO = tutorials.collect;
    platforms.dropTheJunksGO = tutorials.firstHint;
    platforms.firstFog = t.firstFog;
    platforms.lastFog = t.lastFog;
    platforms.panelDelay = t.panelDelay;
    rig.platforms = &platforms;

    // The building side: the hole camera's lens widens with the hole, and the control-centre arrow
    // points at the transfer pad.
    if (CameraManager* cameras = character.construction.cameras) cameras->vCamHole = rig.holeCamera;
    if (IndicatorManager* arrow = character.construction.indicator) arrow->controlCenterTR = &rig.pad->transform();
    return rig;
}
