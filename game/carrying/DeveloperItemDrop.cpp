/*
 * On a key press, creates a batch of items at random spots on a level ring above this object and
 * tells them which ground to settle on.
 */
#include "game/carrying/DeveloperItemDrop.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "game/carrying/CarryingData.h"
#include "game/carrying/Collectable.h"
#include "game/carrying/ItemModels.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/core/Wiring.h"

void DeveloperItemDrop::Update() {
    if (!engine::Input::GetKeyDown(engine::Key::K)) return;
    engine::RequireSet(*this, data, "data");
    engine::Transform* groundTR = ground.get();

    const glm::vec3 centre = transform().position() + glm::vec3(0.0f, dropHeight, 0.0f);
    for (int i = 0; i < count; ++i) {
        const float angle = engine::Random::Range(0.0f, 2.0f * std::numbers::pi_v<float>);
        const float distance = engine::Random::Range(innerRadius, outerRadius);
        const glm::vec3 spot = centre + glm::vec3(std::cos(angle), 0.0f, std::sin(angle)) * distance;
        engine::GameObject& item =
            scene().Instantiate(ItemPrefab(i % CollectKind::Count, *data), spot, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        // Set per item because the template has no ground of its own, and its shadow shows no
        // ground height without one.
        item.GetComponent<Collectable>()->ground = groundTR;
    }
}
