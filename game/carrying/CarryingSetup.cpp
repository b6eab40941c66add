/*
 * Wires the carrying components onto a character and scatters the first items. AttachCarrying
 * creates the stack first, because the full-stack label and the magnet's controller both point to
 * it, then the label, which the controller also needs, and last the developer drop. The stack and
 * the magnet share one set of upgrade tables. ScatterItems is independent of that rig and needs
 * only the scene and the item data.
 */
#include "game/carrying/CarryingSetup.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "game/carrying/CarryingData.h"
#include "game/carrying/Collectable.h"
#include "game/carrying/DeveloperItemDrop.h"
#include "game/carrying/ItemModels.h"
#include "game/carrying/StackCollect.h"
#include "game/carrying/StackTopLabel.h"
#include "game/carrying/CollisionController.h"
#include "game/upgrades/CharacterUpgradeSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Text3D.h"

CarryingRig AttachCarrying(engine::Scene& scene, engine::GameObject& character, engine::Transform& stackAnchor,
                           const CarryingData& data, const CharacterUpgradeSettings* tables) {
    // Checked before anything is created, so a wrong anchor throws with the character still
    // unchanged.
    if (!stackAnchor.IsChildOf(character.transform()))
        throw std::invalid_argument("AttachCarrying: the stack anchor '" + stackAnchor.gameObject().name +
                                    "' is not part of the character '" + character.name + "'");
    // Static because the components keep a pointer to the tables after this call returns; a local
    // object would leave them dangling. Characters attached without tables share this one.
    static const CharacterUpgradeSettings defaults;
    const CharacterUpgradeSettings* upgradeTables = tables ? tables : &defaults;
    // The rig holds plain pointers to parts that live on scene objects, so it owns nothing and
    // must not be used once those objects are destroyed.
    CarryingRig rig;

    auto& stack = stackAnchor.gameObject().AddComponent<StackCollect>();
    stack.stackStepOffset = data.stack.stackStepOffset;
    stack.oscillationHalfLife = data.stack.oscillationHalfLife;
    stack.scaleRatio = data.stack.scaleRatio;
    stack.scaleFrequency = data.stack.scaleFrequency;
    stack.scaleDamping = data.stack.scaleDamping;
    stack._characterUpgradeSettings = upgradeTables;
    rig.stack = &stack;

    // The full-stack message floats over the character's head; hidden until a refused item.
    engine::GameObject& fullText = scene.CreateObject("FullStackText", &character.transform());
    fullText.transform().SetLocalPosition(data.magnet.fullTextOffset);
    auto& label = fullText.AddComponent<engine::Text3D>(data.magnet.fullText);
    label.size = data.magnet.fullTextSize;
    label.colour = glm::vec4(1.0f, 0.32f, 0.28f, 1.0f);
    label.outlineColour = glm::vec4(1.0f);
    auto& keepOver = fullText.AddComponent<StackTopLabel>();
    keepOver.stack = &stack;
    // Same offset as the local position set above, so the label's starting place and the base it
    // works from agree; change both together.
    keepOver.baseOffset = data.magnet.fullTextOffset;
    fullText.SetActive(false);
    rig.fullText = &fullText;

    // The magnet: a trigger sphere on its own kinematic body, so settled items (static triggers)
    // are sensed; its scale is the magnet radius.
    engine::GameObject& magnet = scene.CreateObject("Magnet", &character.transform());
    magnet.transform().SetLocalPosition(data.magnet.offset);
    auto& sphere = magnet.AddComponent<engine::SphereCollider>();
    // This is the radius at scale 1, so the reach is this value times the magnet's scale: 1.5 at
    // scale 2 senses items within 3 metres, if the character itself is unscaled.
    sphere.SetRadius(data.magnet.triggerRadius);
    sphere.SetTrigger(true);
    magnet.AddComponent<engine::Rigidbody>().SetKinematic(true);
    auto& controller = magnet.AddComponent<CollisionController>();
    controller._characterUpgradeSettings = upgradeTables;
    controller.stackCollect = &stack;
    controller.fullTextGO = &fullText;
    rig.magnet = &controller;

    auto& drop = character.AddComponent<DeveloperItemDrop>();
    // Keeps the address of the caller's data, so a temporary CarryingData must not be passed in.
    drop.data = &data;
    rig.developerDrop = &drop;
    return rig;
}

void ScatterItems(engine::Scene& scene, glm::vec3 centre, float radius, int count, engine::Transform* ground,
                  const CarryingData& data) {
    if (count < 0) throw std::invalid_argument("ScatterItems: count " + std::to_string(count) + " is negative");
    // Negating the test also refuses a NaN radius. Zero is allowed and drops every item at the
    // centre.
    if (!(radius >= 0.0f)) throw std::invalid_argument("ScatterItems: radius " + std::to_string(radius) + " is negative");
    const engine::Prefab prefabs[3] = {ItemPrefab(CollectKind::Wood, data), ItemPrefab(CollectKind::Plastic, data),
                                       ItemPrefab(CollectKind::Iron, data)};
    for (int i = 0; i < count; ++i) {
        const float angle = engine::Random::Range(0.0f, 2.0f * std::numbers::pi_v<float>);
        // The square root spreads items evenly over the disc's area; without it they would crowd
        // the centre. A random value of 0.25 gives half the radius, and the disc of half the
        // radius holds just a quarter of the area.
        const float distance = radius * std::sqrt(engine::Random::Value());
        const glm::vec3 spot = centre + glm::vec3(std::cos(angle), 0.0f, std::sin(angle)) * distance;
        // Kinds take turns, so a count of 7 gives three wood, two plastic and two iron.
        engine::GameObject& item = scene.Instantiate(prefabs[i % 3], spot, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        // The prefab must carry a Collectable on its root object, as the result is used without a
        // check. The ground has to be set before the item settles, which is when it is read.
        item.GetComponent<Collectable>()->ground = ground;
    }
}
