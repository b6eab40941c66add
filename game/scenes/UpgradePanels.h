#pragma once
// The two upgrade panels as UI: a sheet over the lower half of the screen with a title, three
// upgrade cards (an icon, the upgrade's name, its value change, its level and its price; the
// whole card is the buy button) and a round close button. The character panel is opened by the
// upgrade area; the hole panel by the platform switch before each run.
#include <array>
#include <functional>
#include <string>
#include <glm/glm.hpp>

namespace engine {
class GameObject;
class Object;
class Scene;
class Transform;
}  // namespace engine
class UpgradeButton;

// One card of a panel: what it shows and what pressing it buys.
struct UpgradeCardDescription {
    std::string name;    // "MAGNET"
    std::string symbol;  // drawn on the icon
    glm::vec4 colour{1.0f};
    // Adds the card's UpgradeButton subclass to the card object.
    std::function<UpgradeButton&(engine::GameObject&)> addButton;
    std::function<void()> onBuy;  // bound to `owner`
};

struct UpgradePanelRig {
    engine::GameObject* panel = nullptr;  // hidden until opened
    std::array<UpgradeButton*, 3> buttons{};
};

// Builds the panel under `canvas`, hidden. `onClose` (bound to `owner`) runs after the close button
// hid the panel. The close button is a round "X" in the corner, or, with a `closeCaption`, a wide
// button under the cards ("PLAY" on the hole panel, which starts the run).
UpgradePanelRig BuildUpgradePanel(engine::Scene& scene, engine::Transform& canvas, const std::string& name,
                                  const std::string& title, const std::array<UpgradeCardDescription, 3>& cards,
                                  const engine::Object& owner, std::function<void()> onClose,
                                  const std::string& closeCaption = "");
