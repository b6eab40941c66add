#pragma once
// Puts the hole on its platform: the ground with the opening (height 0, centred on the world
// origin) and its edge, the hole (BoingScale) with its pit, rim glow, sparkles (RimSparkles),
// controller and detector (HoleController, Dedector) and HoleManager, the environment objects of
// the three tiers (EnvironmentList, each Environments knowing what stands on it), the window the
// opening cuts in the shadows and the scenery (OpeningWindow), the streets and the town round the
// play area, the hole camera (live: a first launch begins up here) and SeeThroughBlocks.
//
// Objects are made in that order. The countdown, the run's tally, the transfer pad, the
// tutorials and the platform switch are the scene's (game/scenes/HolePlatform).

namespace engine {
class GameObject;
class Scene;
class Transform;
class VirtualCamera;
}  // namespace engine
class EnvironmentList;
class HoleController;
class HoleManager;
class SeeThroughBlocks;
struct CarryingData;
struct HoleData;
struct UpgradeSettings;

struct HoleRig {
    engine::GameObject* ground = nullptr;        // the hole platform's ground (not tagged "Ground")
    HoleManager* hole = nullptr;
    HoleController* controller = nullptr;
    engine::Transform* cameraFollowPoint = nullptr;
    EnvironmentList* environments = nullptr;
    engine::VirtualCamera* camera = nullptr;     // the hole camera, at live priority
    SeeThroughBlocks* seeThrough = nullptr;
};

// The lowest height the hole camera draws: the upper platform and the top of the pit.
inline constexpr float kHoleViewLowest = -2.0f;

// `data`, `carrying` (the item templates a landing throws) and `upgrades` (the hole's tables)
// must outlive the scene. The hole's countdown is wired later, through rig.hole->_holeTimer.
HoleRig AttachHole(engine::Scene& scene, const HoleData& data, const CarryingData& carrying,
                   const UpgradeSettings& upgrades);
