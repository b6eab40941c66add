#pragma once
// The upgrades in the main scene: both managers with their panels on the screens' canvas, and the
// upgrade area on the character platform. The hole panel is the one the platform switch shows
// before each run (its PLAY button closes it and starts the run); the character panel opens from
// the upgrade area (its X closes it and hands control back).
namespace engine {
class GameObject;
class Scene;
}  // namespace engine
struct UpgradeSettings;
struct CharacterPlatformLayout;
class CharacterUpgradeManager;
class HoleUpgradeManager;
class UpgradeAreaCharacter;
class PlatformSwitchManager;

struct UpgradesRig {
    CharacterUpgradeManager* character = nullptr;
    HoleUpgradeManager* hole = nullptr;
    engine::GameObject* characterPanel = nullptr;
    engine::GameObject* holePanel = nullptr;
    UpgradeAreaCharacter* area = nullptr;
};

// `tables` and `layout` must outlive the scene. Makes the hole panel the switch's holeUpgradeGO.
UpgradesRig BuildUpgrades(engine::Scene& scene, engine::GameObject& canvas, const UpgradeSettings& tables,
                          const CharacterPlatformLayout& layout, PlatformSwitchManager& platforms);
