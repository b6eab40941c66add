#pragma once
// Puts construction on the character platform: the sale progression with its area templates at
// the platform's origin, the target arrow riding on the character (IndicatorManager on its own
// object, so hiding the arrow never stops it), the control-centre marker, and the camera manager
// for the character's follow camera (the hole cameras are wired by the hole platform when there
// is one).
#include <glm/glm.hpp>

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine
class AvailableForPurchase;
class IndicatorManager;
class CameraManager;
struct ConstructionData;
struct CarryingData;
struct HoleUpgradeSettings;
struct PlayerRig;

struct ConstructionRig {
    AvailableForPurchase* sale = nullptr;
    IndicatorManager* indicator = nullptr;
    CameraManager* cameras = nullptr;
    engine::GameObject* arrow = nullptr;          // the Indicator object on the character
    engine::Transform* controlCenter = nullptr;   // where the arrow points in control-centre mode
};

// `data`, `carrying`, `holeTables` (and the collectable arrangement in `carrying`) must outlive the
// scene. `platformOrigin` is the world position of the platform's local (0, 0, 0).
ConstructionRig AttachConstruction(engine::Scene& scene, const ConstructionData& data, const CarryingData& carrying,
                                   const HoleUpgradeSettings& holeTables, const PlayerRig& player,
                                   glm::vec3 platformOrigin);
