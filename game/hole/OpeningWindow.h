#pragma once
// The opening cuts through whatever lies on the ground (the markings, the shadows): each frame
// (LateUpdate) the window of the materials in `looks` follows the hole and its size, a circle of
// `openingRadius` times the hole's size round the hole's position.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
struct Material;
}
class HoleManager;

class OpeningWindow : public engine::Component {
public:
    engine::Ref<HoleManager> hole;
    float openingRadius = 1.0f;
    std::vector<std::shared_ptr<engine::Material>> looks;
    void LateUpdate() override;
};
