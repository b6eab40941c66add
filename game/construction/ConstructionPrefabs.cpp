/*
 * Turns the designer data into templates for sale areas, buildings, level models and banknotes. A
 * template is a function that builds its objects when it is instantiated, so making one puts
 * nothing in the scene. An area's template builds its sites at once; each site carries the
 * template of its building, which in turn holds one template per level and one for its banknotes.
 * The functions keep pointers into the designer data, so that data must stay at the same address.
 * Site and building both take the plot's place from SiteLayout, which makes the building land on
 * the marked plot.
 */
#include "game/construction/ConstructionPrefabs.h"

#include <algorithm>
#include <memory>
#include <string>

#include "game/carrying/CarryingData.h"
#include "game/carrying/Collectable.h"
#include "game/construction/Banknot.h"
#include "game/construction/Build.h"
#include "game/construction/BuildingManager.h"
#include "game/construction/BuyBuild.h"
#include "game/construction/ConstructionData.h"
#include "game/construction/CreateMoney.h"
#include "game/construction/MoneyCollect.h"
#include "game/construction/MoneyCreating.h"
#include "game/construction/OutlineFill.h"
#include "game/popups/PopupPrefabs.h"
#include "game/models/ModelParts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Text3D.h"
#include "platform/render/VirtualCamera.h"

using engine::GameObject;
using engine::Scene;
using engine::Transform;

namespace {

// Indexed by kind, in the order of SiteDescription::needs; the label areas take their object names
// from here.
constexpr const char* kKindNames[] = {"Wood", "Plastic", "Iron"};

// The position is relative to the parent, so whatever is made through here moves and turns with
// its site or building.
GameObject& Child(Scene& s, Transform& parent, const std::string& name, glm::vec3 localPosition) {
    GameObject& o = s.CreateObject(name, &parent);
    o.transform().SetLocalPosition(localPosition);
    return o;
}

// A flat slab with a thin rim of another colour, lying on the ground.
void AddMarking(Scene& s, Transform& parent, glm::vec2 size, const glm::vec4& fill, const glm::vec4& rim, float rimWidth) {
    // Each box is centred at half its own height, so all of them rest on y = 0: the slab's top is
    // at 0.03 and the rim's at 0.05. The 0.02 between them keeps the two colours from flickering
    // where rim and slab overlap.
    ModelDescription model;
    model.parts.push_back({"Slab", PartShape::Box, {0, 0.015f, 0}, {0, 0, 0}, {size.x, 0.03f, size.y}, fill});
    if (rimWidth > 0.0f) {
        const glm::vec2 h = size * 0.5f;
        // The rim bars are centred on the slab's edges, so half their width lies outside it: a pad
        // 3.0 wide with a 0.12 rim measures 3.12 across, while its trigger box stays 3.0.
        model.parts.push_back({"RimBack", PartShape::Box, {0, 0.025f, -h.y}, {0, 0, 0}, {size.x, 0.05f, rimWidth}, rim});
        model.parts.push_back({"RimFront", PartShape::Box, {0, 0.025f, h.y}, {0, 0, 0}, {size.x, 0.05f, rimWidth}, rim});
        model.parts.push_back({"RimLeft", PartShape::Box, {-h.x, 0.025f, 0}, {0, 0, 0}, {rimWidth, 0.05f, size.y}, rim});
        model.parts.push_back({"RimRight", PartShape::Box, {h.x, 0.025f, 0}, {0, 0, 0}, {rimWidth, 0.05f, size.y}, rim});
    }
    BuildCombinedModel(s, model, "Marking", &parent);
}

// The label areas of the kinds the site needs, side by side over the plot; the others sit in the
// middle (TextInit hides them).
void BuildLabels(Scene& s, GameObject& siteObject, BuyBuild& site, const SiteDescription& desc, const ConstructionData& data,
                 const CarryingData& carrying, glm::vec3 over) {
    const SiteLook& look = data.site;
    // Counted before the loop because centring the row needs its full length when the first label
    // is placed.
    int needed = 0;
    for (int32_t n : desc.needs) needed += n > 0 ? 1 : 0;
    int slot = 0;
    for (int kind = 0; kind < CollectKind::Count; ++kind) {
        const bool shown = desc.needs[static_cast<size_t>(kind)] > 0;
        // slot advances only for a kind that is shown, so an unneeded kind leaves no gap. With
        // needs of 10, 0 and 5 and a spacing of 1.7, wood gets (0 - 0.5) * 1.7 = -0.85 and iron (1
        // - 0.5) * 1.7 = 0.85; a single kind lands at 0.
        const float x = shown ? (static_cast<float>(slot++) - static_cast<float>(needed - 1) * 0.5f) * look.labelSpacing : 0.0f;
        GameObject& area = Child(s, siteObject.transform(), std::string(kKindNames[kind]) + "Count", over + glm::vec3(x, 0, 0));
        GameObject& icon = BuildCombinedModel(s, carrying.items[static_cast<size_t>(kind)].model, "Icon", &area.transform());
        icon.transform().SetLocalPosition({-0.42f, 0.0f, 0.0f});
        icon.transform().SetLocalEulerAngles({20.0f, -25.0f, 0.0f});
        icon.transform().SetLocalScale(glm::vec3(look.iconScale));
        GameObject& count = Child(s, area.transform(), "Count", {0.12f, 0.0f, 0.0f});
        // The text starts as the full requirement; deliveries already stored are not read here.
        auto& text = count.AddComponent<engine::Text3D>(std::to_string(desc.needs[static_cast<size_t>(kind)]));
        text.size = look.labelTextSize;
        text.colour = look.labelColour;
        text.outlineColour = look.labelOutlineColour;
        text.alignment = {engine::ui::HorizontalAlign::Left, engine::ui::VerticalAlign::Middle};
        // Wired for every kind, needed or not, so the site has an area and a text to work with for
        // each; iron takes the default branch.
        switch (kind) {
            case CollectKind::Wood: site.woodCountTextArea = &area; site.woodCountText = &text; break;
            case CollectKind::Plastic: site.plasticCountTextArea = &area; site.plasticCountText = &text; break;
            default: site.ironCountTextArea = &area; site.ironCountText = &text; break;
        }
    }
}

// Builds one site under the area root. The site's origin is the pad centre and its root carries
// the heading, so the plot, labels and camera, all placed in local coordinates, turn with it as
// one.
BuyBuild& BuildSite(Scene& s, Transform& areaRoot, BuildingManager& manager, const SiteDescription& desc,
                    const ConstructionData& data, const CarryingData& carrying) {
    const SiteLook& look = data.site;
    const BuildingDescription& building = data.BuildingOf(desc);
    const SiteGeometry geometry = SiteLayout(look, building);

    GameObject& root = Child(s, areaRoot, "Site " + desc.key, desc.position);
    root.transform().SetLocalEulerAngles({0.0f, desc.heading, 0.0f});
    auto& trigger = root.AddComponent<engine::BoxCollider>();
    // The box is 2 high and its centre is raised by 1, so it stands on the ground instead of being
    // half sunk. padSize.y is a depth and goes to z.
    trigger.SetSize({look.padSize.x, 2.0f, look.padSize.y});
    trigger.SetCenter({0.0f, 1.0f, 0.0f});
    trigger.SetTrigger(true);
    BuyBuild& site = root.AddComponent<BuyBuild>();

    GameObject& pad = Child(s, root.transform(), "Pad", glm::vec3(0.0f));
    AddMarking(s, pad.transform(), look.padSize, look.padColour, look.padEdgeColour, 0.12f);
    site.buyArea = &pad;

    GameObject& plot = Child(s, root.transform(), "Plot", geometry.plotCentre);
    // A rim width of 0 leaves out the rim boxes, so the rim colour passed here has no effect.
    AddMarking(s, plot.transform(), geometry.plotSize, look.plotColour, look.plotColour, 0.0f);
    const glm::vec2 h = geometry.plotSize * 0.5f;
    // Corners are relative to the Plot object, whose origin is the plot centre: a plot 4.8 wide
    // has them at x = -2.4 and 2.4.
    for (glm::vec2 corner : {glm::vec2(-h.x, -h.y), glm::vec2(h.x, -h.y), glm::vec2(h.x, h.y), glm::vec2(-h.x, h.y)}) {
        GameObject& prop = BuildCombinedModel(s, look.cornerProp, "CornerProp", &plot.transform());
        prop.transform().SetLocalPosition({corner.x, 0.0f, corner.y});
    }

    // The building-to-be, see-through in one colour, so the player knows what the site will raise.
    ModelDescription ghost = building.levels.front().model;
    // ghost is a copy, so recolouring its parts leaves the finished building's model in its own
    // colours. Taking the front level needs a building with at least one level.
    for (PartDescription& part : ghost.parts) part.colour = look.ghostColour;
    GameObject& ghostObject = BuildModel(s, ghost, "Ghost", &root.transform());
    ghostObject.transform().SetLocalPosition(geometry.plotCentre);

    GameObject& outlineObject = Child(s, root.transform(), "Outline", geometry.plotCentre);
    OutlineFill& outline = outlineObject.AddComponent<OutlineFill>();
    outline.size = geometry.plotSize;
    outline.width = look.outlineWidth;
    outline.colour = look.outlineFillColour;
    outline.backColour = look.outlineBackColour;
    site.outline = &outline;

    BuildLabels(s, root, site, desc, data, carrying, geometry.plotCentre + glm::vec3(0.0f, look.labelHeight, 0.0f));

    // Serves both as the place of the building's model and as the point the camera looks at, so it
    // is made before the camera is wired.
    GameObject& buildPos = Child(s, root.transform(), "BuildPos", geometry.plotCentre);
    site.buildPosTR = &buildPos.transform();

    // The offset is in the site's own frame: with a positive z the camera stays on the pad side of
    // the plot whatever the heading.
    GameObject& cameraObject = Child(s, root.transform(), "BuyCamera", geometry.plotCentre + look.cameraOffset);
    auto& camera = cameraObject.AddComponent<engine::VirtualCamera>();
    camera.priority = 0;
    camera.lookAt = &buildPos.transform();
    camera.fieldOfView = look.cameraFieldOfView;
    site.buyCamera = &camera;

    site.buildingManager = &manager;
    // needs is ordered wood, plastic, iron; the three totals and the three remaining keys below
    // must follow the same order.
    site.woodCountTotal = desc.needs[0];
    site.plasticCountTotal = desc.needs[1];
    site.ironCountTotal = desc.needs[2];
    // The stored keys are made from the site's key, so changing that key in the data detaches the
    // site from progress already saved.
    site.buyName = desc.BoughtKey();
    site.currentWood = desc.RemainingKey(CollectKind::Wood);
    site.currentPlastic = desc.RemainingKey(CollectKind::Plastic);
    site.currentIron = desc.RemainingKey(CollectKind::Iron);
    // Only the template is made here. It remembers the address of desc, which therefore has to be
    // the entry inside the designer data and not a local copy.
    site.buildPrefab = BuildingPrefab(data, desc);
    return site;
}

// Template of one level's model with its payout component. The level is held by address, the
// economy by value.
engine::Prefab LevelPrefab(const BuildingLevelDescription& level, const SiteEconomy& economy, const std::string& name) {
    const BuildingLevelDescription* desc = &level;
    return engine::Prefab(name, [desc, economy, name](Scene& s) -> GameObject& {
        GameObject& model = BuildModel(s, desc->model, name);
        auto& money = model.AddComponent<CreateMoney>();
        // A pulse name that matches no part is skipped, so scaleTR can be shorter than the list in
        // the data.
        for (const std::string& part : desc->pulse)
            if (Transform* t = model.transform().Find(part)) money.scaleTR.emplace_back(t);
        money.moneySpawnPosTR = &Child(s, model.transform(), "MoneySpawn", desc->moneySpawn).transform();
        money.pointMoney = MoneyPopupPrefab();
        money.spawnTime = economy.payoutEvery;
        // Here banknotValue is the steady payout; economy.banknoteValue goes to the pile's
        // producer in BuildingPrefab instead.
        money.banknotValue = economy.payout;
        return model;
    });
}

}  // namespace

engine::Prefab BanknotePrefab(const ConstructionData& data) {
    const BanknoteLook* look = &data.banknote;
    return engine::Prefab("Banknote", [look](Scene& s) -> GameObject& {
        GameObject& note = s.CreateObject("Banknote");
        note.tag = "Money";
        // Kinematic, so gravity and collisions do not move the note; its motion has to come from
        // code.
        note.AddComponent<engine::Rigidbody>().SetKinematic(true);
        auto& banknote = note.AddComponent<Banknot>();
        banknote.motionSpeed = look->motionSpeed;
        // The pile lays the banknote with a quarter turn about x; the look turns back so the model
        // is authored upright.
        GameObject& body = s.CreateObject("Look", &note.transform());
        // Only the child is turned, which leaves the root's rotation free for the pile to set. The
        // collider sits on the same child and so keeps matching the mesh.
        body.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
        // One mesh for the whole banknote: every banknote draws with one renderer, and all of them
        // in one instanced call. Piles hold many.
        body.AddComponent<engine::MeshRenderer>(CombinedModelMesh(look->model), SharedMaterial(glm::vec4(1.0f)));
        auto& trigger = body.AddComponent<engine::BoxCollider>();
        trigger.SetSize(look->colliderSize);
        // Raised by half the height so the box starts at the model's base: a height of 0.3 puts
        // the centre at 0.15.
        trigger.SetCenter({0.0f, look->colliderSize.y * 0.5f, 0.0f});
        trigger.SetTrigger(true);
        return note;
    });
}

engine::Prefab BuildingPrefab(const ConstructionData& data, const SiteDescription& site) {
    const ConstructionData* all = &data;
    const SiteDescription* desc = &site;
    // The root's origin is the pad centre, as for the site. Pieces that belong to the building are
    // therefore shifted by plotCentre, while the money pile stays at zero, on the pad.
    return engine::Prefab("Building " + site.key, [all, desc](Scene& s) -> GameObject& {
        const BuildingDescription& building = all->BuildingOf(*desc);
        const SiteGeometry geometry = SiteLayout(all->site, building);
        GameObject& root = s.CreateObject("Building " + desc->key);
        Build& build = root.AddComponent<Build>();
        // Levels keep the order of the data, so build.levels[i] is level i; a building named House
        // gives House L0, House L1 and so on.
        for (size_t i = 0; i < building.levels.size(); ++i)
            build.levels.push_back(LevelPrefab(building.levels[i], desc->economy,
                                               building.name + " L" + std::to_string(i)));
        // The obstacle takes half sizes, and footprint.y is the depth along z. A 4 by 4 footprint
        // with a height of 4 gives (2, 2, 2), and lifting the centre by half.y = 2 puts the bottom
        // on the ground.
        const glm::vec3 half(building.footprint.x * 0.5f, building.height * 0.5f, building.footprint.y * 0.5f);
        root.AddComponent<engine::NavMeshObstacle>(half, geometry.plotCentre + glm::vec3(0.0f, half.y, 0.0f));
        // Larger than the footprint so that shadow shows around the walls: 4 becomes 5.4, which is
        // 0.7 on each side.
        engine::AddBlobShadow(root, building.footprint * 1.35f)
            .transform()
            .SetLocalPosition(geometry.plotCentre + glm::vec3(0.0f, kLowerShadowLift, 0.0f));

        // Placed at 70 percent of the building's height, 2.8 for a height of 4, so the burst opens
        // around the upper part.
        GameObject& firework = Child(s, root.transform(), "Firework",
                                     geometry.plotCentre + glm::vec3(0.0f, building.height * 0.7f, 0.0f));
        auto& burst = firework.AddComponent<engine::ParticleSystem>();
        burst.startColour = all->fireworkColour;
        burst.burstOnPlay = 48;
        burst.startSpeed = 7.0f;
        burst.speedJitter = 0.4f;
        burst.spread = 50.0f;
        burst.lifetime = 1.3f;
        burst.gravity = 7.0f;
        burst.startSize = 0.2f;
        burst.startRadius = 0.6f;
        // Build is handed the particle system to play; nothing is started here.
        build.fireWork = &burst;

        GameObject& pile = Child(s, root.transform(), "MoneyPile", glm::vec3(0.0f));
        auto& count = pile.AddComponent<MoneyCollect>();
        auto& producer = pile.AddComponent<MoneyCreating>();
        producer.moneyPrefab = BanknotePrefab(*all);
        // Producer and counter sit on the same object and are linked here, so both work on one
        // pile.
        producer.moneyCollecting = &count;
        producer.spawnTime = desc->economy.banknoteEvery;
        producer.maxLimit = desc->economy.banknoteLimit;
        producer.banknotValue = desc->economy.banknoteValue;
        // Each spot is a child of the pile, listed in the order of the data.
        for (const glm::vec3& at : all->banknote.pileSpots)
            producer.moneyInstantiatePoint.emplace_back(Child(s, pile.transform(), "Spot", at).transform());
        return root;
    });
}

engine::Prefab SaleAreaPrefab(const ConstructionData& data, const CarryingData& carrying, size_t areaIndex) {
    const ConstructionData* all = &data;
    const CarryingData* items = &carrying;
    const std::string name = "SaleArea " + std::to_string(areaIndex);
    // The area is looked up when the template is instantiated, so an index out of range throws
    // then and not while the template is made.
    return engine::Prefab(name, [all, items, areaIndex, name](Scene& s) -> GameObject& {
        GameObject& root = s.CreateObject(name);
        auto& manager = root.AddComponent<BuildingManager>();
        // The manager is added before its sites because each site is given a reference to it;
        // _buyBuilds keeps the order of the data.
        for (const SiteDescription& desc : all->areas.at(areaIndex).sites)
            manager._buyBuilds.emplace_back(BuildSite(s, root.transform(), manager, desc, *all, *items));
        return root;
    });
}

std::vector<engine::Prefab> SaleAreaPrefabs(const ConstructionData& data, const CarryingData& carrying) {
    std::vector<engine::Prefab> out;
    // Entry i of the result is area i of the data; no areas give an empty list.
    for (size_t i = 0; i < data.areas.size(); ++i) out.push_back(SaleAreaPrefab(data, carrying, i));
    return out;
}
