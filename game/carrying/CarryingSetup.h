#pragma once
// Puts the carrying parts on the character: the carried stack on its stack anchor, the magnet
// (trigger sphere + CollisionController) and the hidden full-stack text on the character, and the
// developer drop key. Also the start scatter of items on the character platform.
#include <glm/glm.hpp>

#include "platform/core/Prefab.h"

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine

class StackCollect;
class CollisionController;
class DeveloperItemDrop;
struct CarryingData;
struct CharacterUpgradeSettings;

struct CarryingRig {
    StackCollect* stack = nullptr;
    CollisionController* magnet = nullptr;
    engine::GameObject* fullText = nullptr;
    DeveloperItemDrop* developerDrop = nullptr;
};

// `stackAnchor` is the stack root (a child of the character, behind its back); the StackCollect
// goes on its object. `tables` are the character's upgrade tables (the player controller's
// _characterUpgradeSettings); null reads the tables' built-in defaults. `data` and `tables` must
// outlive the scene. Hook the character's animator up through rig.stack->carryingAnimation.
// Throws std::invalid_argument when the anchor is not part of the character.
CarryingRig AttachCarrying(engine::Scene& scene, engine::GameObject& character, engine::Transform& stackAnchor,
                           const CarryingData& data, const CharacterUpgradeSettings* tables = nullptr);

// Throws `count` items of kinds wood, plastic, iron in turn onto random spots within `radius` of
// `centre` (at its height); they settle one unit above `ground` (its height; null: where they
// land). Items have no source object. Throws std::invalid_argument for a negative count or radius.
void ScatterItems(engine::Scene& scene, glm::vec3 centre, float radius, int count, engine::Transform* ground,
                  const CarryingData& data);
