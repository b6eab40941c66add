#include "game/carrying/ItemModels.h"

#include <stdexcept>
#include <string>

#include "game/carrying/CarryingData.h"
#include "game/carrying/Collectable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

engine::Prefab ItemPrefab(int collectID, const CarryingData& data) {
    static constexpr const char* kNames[3] = {"Wood", "Plastic", "Iron"};
    if (collectID < 0 || collectID >= CollectKind::Count)
        throw std::invalid_argument("ItemPrefab: kind " + std::to_string(collectID) +
                                    " is not an item kind (0 wood, 1 plastic, 2 iron)");
    const ItemLook* look = &data.items[static_cast<size_t>(collectID)];
    const std::string name = kNames[collectID];
    return engine::Prefab(name, [look, name, collectID](engine::Scene& scene) -> engine::GameObject& {
        engine::GameObject& item = BuildModel(scene, look->model, name);
        item.tag = "Collectable";
        item.AddComponent<engine::BoxCollider>().SetSize(look->colliderSize);
        item.AddComponent<engine::Rigidbody>();
        auto& collectable = item.AddComponent<Collectable>();
        collectable.collectID = collectID;
        collectable.collectActive = false;  // collectable once it has settled
        return item;
    });
}
