/*
 * Assembles the lower platform from data that is already loaded and checked. The order follows
 * what each step needs: the ground and its surroundings, the player, the carrying parts that hang
 * on the player's stack anchor, construction, which takes the player rig, and last the loose
 * items. The ground's transform and the player's controller run through the steps, which fill in
 * the controller's links one by one. The final lines settle which event calls GameStart, and the
 * caller gets the pieces back in one CharacterPlatform.
 */
#include "game/scenes/CharacterPlatform.h"

#include "game/carrying/Collectable.h"
#include "game/carrying/DeveloperItemDrop.h"
#include "game/carrying/ItemModels.h"
#include "game/carrying/LooseItems.h"
#include "game/carrying/StackCollect.h"
#include "game/popups/PopupPrefabs.h"
#include "game/player/CharacterAnimator.h"
#include "game/player/ControlOnFirstFrame.h"
#include "game/carrying/CollisionController.h"
#include "game/player/PlayerController.h"
#include "game/scenes/CharacterPlatformData.h"
#include "game/models/ModelParts.h"
#include "game/models/Scenery.h"
#include "game/state/Globals.h"
#include "game/state/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavMeshWalkable.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/CameraBrain.h"
#include "platform/render/VirtualCamera.h"
#include "platform/ui/RectTransform.h"

using engine::GameObject;
using engine::Scene;

namespace {

// The object's origin lies on the walkable top, so the slab, collider and walkable box are centred
// at y -0.5 and reach from -1 to 0. The collider takes full sizes and the walkable half sizes: a
// 20 x 30 ground gives 20, 1, 30 and 10, 0.5, 15. Change them together, or physics and navigation
// disagree about the floor.
GameObject& BuildGround(Scene& s, const CharacterPlatformLayout& layout) {
    const glm::vec2 size = layout.groundSize;
    ModelDescription model;
    model.parts.push_back({"Top", PartShape::Box, {0, -0.5f, 0}, {0, 0, 0}, {size.x, 1.0f, size.y}, layout.groundColour});
    // The rim stands out 0.3 on each side and spans y -2.3 to -0.9, overlapping the slab by 0.1 so
    // no gap shows between them. It is only visible: the collider below covers the slab alone.
    model.parts.push_back(
        {"Rim", PartShape::Box, {0, -1.6f, 0}, {0, 0, 0}, {size.x + 0.6f, 1.4f, size.y + 0.6f}, layout.rimColour});
    GameObject& ground = BuildModel(s, model, "Ground");
    ground.tag = "Ground";
    ground.transform().SetPosition(layout.groundCenter);
    auto& collider = ground.AddComponent<engine::BoxCollider>();
    collider.SetSize({size.x, 1.0f, size.y});
    collider.SetCenter({0.0f, -0.5f, 0.0f});
    ground.AddComponent<engine::NavMeshWalkable>(glm::vec3(size.x * 0.5f, 0.5f, size.y * 0.5f), glm::vec3(0.0f, -0.5f, 0.0f));
    return ground;
}

// An obstacle's position is the point it stands on, so the collider and the navigation cut are
// both raised by half the height.
void BuildObstacle(Scene& s, const PlatformObstacle& o) {
    GameObject& obstacle = BuildModel(s, o.model, o.name);
    obstacle.transform().SetPosition(o.position);
    obstacle.transform().SetEulerAngles({0.0f, o.heading, 0.0f});
    // A cylinder of radius 0.5 has a 1 x 1 footprint, and its shadow is 1.45 x 1.45, so that a
    // dark edge shows around the base.
    const glm::vec2 footprint = o.cylinder ? glm::vec2(2.0f * o.radius) : glm::vec2(o.size.x, o.size.z);
    engine::AddBlobShadow(obstacle, footprint * 1.45f, kLowerShadowLift);
    auto& collider = obstacle.AddComponent<engine::BoxCollider>();
    // Physics gets a square box of side 2 x radius, while navigation gets the round cut of the
    // same radius and height.
    if (o.cylinder) {
        collider.SetSize({2.0f * o.radius, o.height, 2.0f * o.radius});
        collider.SetCenter({0.0f, o.height * 0.5f, 0.0f});
        obstacle.AddComponent<engine::NavMeshObstacle>(o.radius, o.height, glm::vec3(0.0f, o.height * 0.5f, 0.0f));
    } else {
        // As with the ground, the collider takes the full size and the navigation cut half of it.
        collider.SetSize(o.size);
        collider.SetCenter({0.0f, o.size.y * 0.5f, 0.0f});
        obstacle.AddComponent<engine::NavMeshObstacle>(o.size * 0.5f, glm::vec3(0.0f, o.size.y * 0.5f, 0.0f));
    }
}

// The main camera starts on the follow shot and is driven by the live virtual camera from then on.
void HandCameraToBrain(GameObject& main, const PlayerRig& player) {
    if (!main.GetComponent<engine::CameraBrain>()) main.AddComponent<engine::CameraBrain>();
    // The camera takes the follow shot's pose at once, so it does not start from wherever the
    // scene had placed it.
    const engine::CameraPose shot = player.camera->CurrentPose();
    main.transform().SetPosition(shot.position);
    main.transform().SetRotation(shot.rotation);
}

}  // namespace

// controlBySwitch stays false here, so control comes with PLAY, or on the first frame when `ui` is
// null.
CharacterPlatform BuildCharacterPlatform(Scene& s, const CharacterPlatformData& data, UIManager* ui) {
    return BuildCharacterPlatform(s, data, CharacterPlatformLinks{.ui = ui});
}

CharacterPlatform BuildCharacterPlatform(Scene& s, const CharacterPlatformData& data, const CharacterPlatformLinks& links) {
    const CharacterPlatformLayout& layout = data.layout;
    CharacterPlatform platform;
    // Items may be picked up while play is down here.
    Globals::stackActive = true;

    platform.ground = &BuildGround(s, layout);
    BuildScenery(s, data.scenery, layout.groundCenter.y);
    for (const PlatformObstacle& o : layout.obstacles) BuildObstacle(s, o);

    platform.player = BuildPlayer(s, data.player, data.upgrades.character,
                                  {layout.characterStart, layout.characterHeading}, UpgradeTextPrefab());
    PlayerController& controller = *platform.player.controller;
    auto& shadow = platform.player.root->AddComponent<engine::BlobShadow>();
    shadow.size = glm::vec2(1.1f);
    // The loader has already added the origin to groundCenter, so its y is the world height of the
    // walkable top.
    shadow.groundHeight = layout.groundCenter.y;
    shadow.lift = kLowerShadowLift;
    // The follow camera keeps its view over the platform and its verge, not the sky past them.
    if (engine::VirtualCamera* cam = platform.player.camera)
        cam->framing = {true, data.scenery.viewArea, layout.groundCenter.y, data.scenery.maxShift};

    // Banknotes fly to the point under the money counter; it rides with the main camera so it
    // stays under the counter while the camera follows the character.
    if (GameObject* main = links.mainCamera) {
        HandCameraToBrain(*main, platform.player);
        GameObject& target = s.CreateObject("MoneyTarget", &main->transform());
        // Forward is the camera's local -z: a depth of 12 puts the target at (0, 0, -12).
        target.transform().SetLocalPosition({0.0f, 0.0f, -layout.moneyTargetDepth});
        controller.moneyTarget = &target;
    }
    controller.moneylabel = links.moneyCounter;

    // The upgrade table goes in by address, one reason why `data` has to outlive the scene.
    platform.carrying = AttachCarrying(s, *platform.player.character, *platform.player.stackAnchor, data.carrying,
                                       &data.upgrades.character);
    platform.carrying.developerDrop->ground = &platform.ground->transform();
    controller.magnet = platform.carrying.magnet;
    controller._stackCollect = platform.carrying.stack;
    engine::Ref<CharacterAnimator> animator = platform.player.animator;
    // The callback holds a Ref and tests it on each call, so it does nothing once the animator is
    // gone.
    platform.carrying.stack->carryingAnimation = [animator](bool carrying) {
        if (CharacterAnimator* a = animator.get()) a->SetBool("carrying", carrying);
    };
    platform.construction = AttachConstruction(s, data.construction, data.carrying, data.upgrades.hole, platform.player,
                                               layout.origin);
    // What lay loose at the last quit comes back; a save that kept nothing yet gets the start scatter.
    engine::Scene::BuildScope build(s);  // the keeper wakes once its fields are set
    // The build scope above lasts until the function returns, so the restore or scatter and the
    // control set-up also happen inside it.
    LooseItems& loose = s.CreateObject("LooseItems").AddComponent<LooseItems>();
    loose.ground = &platform.ground->transform();
    const glm::vec2 centre(layout.groundCenter.x, layout.groundCenter.z);
    // The area is a rectangle in x and z: a 20 x 30 ground centred on (0, 0) gives (-10, -15) to
    // (10, 15).
    loose.areaMin = centre - layout.groundSize * 0.5f;
    loose.areaMax = centre + layout.groundSize * 0.5f;
    loose.maxItems = layout.looseItemsKept;
    for (int kind = 0; kind < CollectKind::Count; ++kind)
        loose.itemPrefabs[static_cast<size_t>(kind)] = ItemPrefab(kind, data.carrying);
    platform.looseItems = &loose;
    // Either the kept items or the start scatter, not both: otherwise every launch would add
    // another scatterCount items to the restored ones.
    if (LooseItems::Stored())
        loose.Restore();
    else
        ScatterItems(s, layout.scatterCenter, layout.scatterRadius, layout.scatterCount, &platform.ground->transform(),
                     data.carrying);

    // Leaves before either route below is hooked up; otherwise PLAY would start the character
    // while play is still on the hole platform.
    if (links.controlBySwitch) return platform;
    if (UIManager* ui = links.ui) {
        // `controller` is a reference to the component, so the captured reference stays good after
        // this function returns.
        ui->OnLevelStart.Add(controller, [&controller] { controller.GameStart(); });
    } else {
        s.CreateObject("ControlOnFirstFrame").AddComponent<ControlOnFirstFrame>().player = &controller;
    }
    return platform;
}
