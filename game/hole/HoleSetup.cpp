#include "game/hole/HoleSetup.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "game/carrying/CarryingData.h"
#include "game/carrying/ItemModels.h"
#include "game/hole/Dedector.h"
#include "game/hole/EnvironmentList.h"
#include "game/hole/Environments.h"
#include "game/hole/HoleController.h"
#include "game/hole/HoleData.h"
#include "game/hole/HoleManager.h"
#include "game/hole/HoleModels.h"
#include "game/hole/OpeningWindow.h"
#include "game/hole/PlatformSwitchManager.h"
#include "game/hole/RimSparkles.h"
#include "game/hole/SeeThroughBlocks.h"
#include "game/popups/PopupPrefabs.h"
#include "game/models/ModelParts.h"
#include "game/models/Scenery.h"
#include "game/presentation/BoingScale.h"
#include "game/state/StoredSettings.h"
#include "game/upgrades/UpgradeData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/VirtualCamera.h"

using engine::GameObject;
using engine::Scene;
using engine::Transform;

namespace {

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

EnvironmentList& BuildEnvironments(Scene& s, const HoleWorld& world, const CarryingData& carrying,
                                   const std::shared_ptr<engine::Material>& shadowLook) {
    std::array<engine::Prefab, 3> items = {ItemPrefab(0, carrying), ItemPrefab(1, carrying),
                                           ItemPrefab(2, carrying)};
    const engine::Prefab popup = MoneyPopupPrefab();
    GameObject& listObject = s.CreateObject("EnvironmentList");
    auto& list = listObject.AddComponent<EnvironmentList>();
    list.refillBelow = world.refillBelow;
    list._collectableArrangement = carrying.arrangement.get();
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

}  // namespace

HoleRig AttachHole(Scene& s, const HoleData& data, const CarryingData& carrying, const UpgradeSettings& upgrades) {
    // Fields are filled in before any Awake runs, whether or not the caller holds a build open.
    Scene::BuildScope scope(s);
    const HoleTuning& t = data.tuning;
    HoleRig rig;
    rig.ground = &BuildGround(s, t);
    HoleObjects hole = BuildHole(s, t, upgrades, *rig.ground);
    rig.hole = hole.manager;
    rig.controller = hole.controller;
    rig.cameraFollowPoint = hole.followPoint;
    auto shadowLook = std::make_shared<engine::Material>(*engine::BlobShadowMaterial());
    shadowLook->colour.a = 0.45f;
    rig.environments = &BuildEnvironments(s, data.world, carrying, shadowLook);
    auto& window = s.CreateObject("OpeningWindow").AddComponent<OpeningWindow>();
    window.hole = rig.hole;
    window.openingRadius = t.openingRadius;
    // The streets and the town round the play area: one mesh, cut by the opening like the shadows.
    auto sceneryLook = engine::Material::Lit(glm::vec4(1.0f), "HoleScenery");
    BuildScenery(s, data.scenery, 0.0f, sceneryLook, engine::BlobShadowMaterial());
    window.looks = {shadowLook, sceneryLook};
    rig.camera = &BuildHoleCamera(s, t, data.scenery, *hole.followPoint);
    // What stands between the camera and the hole turns see-through.
    auto& seeThrough = s.CreateObject("SeeThroughBlocks").AddComponent<SeeThroughBlocks>();
    seeThrough.hole = rig.hole;
    seeThrough.blocks = rig.environments;
    seeThrough.fadedAlpha = t.seeThroughAlpha;
    seeThrough.fadeSeconds = t.seeThroughSeconds;
    seeThrough.margin = t.seeThroughMargin;
    rig.seeThrough = &seeThrough;
    return rig;
}
