#include "game/carrying/ItemModels.h"

#include <stdexcept>
#include <string>

#include "game/carrying/CarryingData.h"
#include "game/carrying/Collectable.h"
#include "game/models/ModelParts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/BlobShadow.h"

engine::Prefab ItemPrefab(int collectID, const CarryingData& data) {
    static constexpr const char* kNames[3] = {"Wood", "Plastic", "Iron"};
    if (collectID < 0 || collectID >= CollectKind::Count)
        throw std::invalid_argument("ItemPrefab: kind " + std::to_string(collectID) +
                                    " is not an item kind (0 wood, 1 plastic, 2 iron)");
    const ItemLook* look = &data.items[static_cast<size_t>(collectID)];
    const std::string name = kNames[collectID];
    const GroundBobTuning bob = data.groundBob;
    return engine::Prefab(name, [look, name, collectID, bob](engine::Scene& scene) -> engine::GameObject& {
        // One renderer for the whole item: many lie about after a hole run, and its parts never move.
        // The look is a child, so the item's bob on the ground moves the look and not the collider.
        engine::GameObject& item = scene.CreateObject(name);
        engine::GameObject& model = BuildCombinedModel(scene, look->model, name + "Look", &item.transform());
        item.tag = "Collectable";
        item.AddComponent<engine::BoxCollider>().SetSize(look->colliderSize);
        item.AddComponent<engine::Rigidbody>();
        auto& collectable = item.AddComponent<Collectable>();
        collectable.collectID = collectID;
        collectable.collectActive = false;  // collectable once it has settled
        collectable.bobbingPart = &model.transform();
        collectable.groundBobFactor = bob.positionFactor;
        collectable.groundBobSpeed = bob.positionSpeed;
        // A shadow on the ground under the item while it is thrown and while it hovers there,
        // none while a stack carries it or it flies to a site.
        auto& shadow = item.AddComponent<engine::BlobShadow>();
        shadow.size = glm::vec2(0.75f);
        shadow.lift = kLowerShadowLift;
        shadow.restHeight = 1.0f;  // a settled item hovers a unit above its ground
        shadow.fadeHeight = 2.0f;
        // The shadow holds the Ref to its Collectable (not the function), so a pooled item's
        // shadow keeps following its ground after a despawn.
        shadow.groundSource = &collectable;
        shadow.groundUnder = [](engine::Component* source) -> std::optional<float> {
            const auto* c = static_cast<const Collectable*>(source);
            const engine::Transform* ground = c ? c->ground.get() : nullptr;
            if (!ground || !(c->collectActive || c->gameObject().GetComponent<engine::Rigidbody>())) return std::nullopt;
            return ground->position().y;
        };
        return item;
    });
}
