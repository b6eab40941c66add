#pragma once
// The character's magnet: a trigger volume on the character whose scale is the magnet-radius
// upgrade. A settled resource item that enters it while play is on the character platform
// (Globals::stackActive) joins the carried stack, unless the stack holds its capacity already
// (the stack-capacity upgrade): then the full-stack message shows until two seconds after the
// last refused item. Only the moment of entry counts: an item not yet collectable when it
// enters is not taken while it stays inside.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/LatestWins.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

class StackCollect;
struct CharacterUpgradeSettings;

class CollisionController : public engine::Component {
public:
    // The character's upgrade tables (magnetRadius, stackCapacity, read at their levels in
    // Globals); must be set (and outlive the scene) before the first frame.
    const CharacterUpgradeSettings* _characterUpgradeSettings = nullptr;
    engine::Ref<StackCollect> stackCollect;
    engine::Ref<engine::GameObject> fullTextGO;  // the full-stack message; hidden while not shown
    engine::LatestWins fullTextActive;           // the latest full-stack display's ticket

    // Sets this object's local scale, in all three axes, to the magnet radius at the current
    // Globals::magnetRadiusLevel. Call it right after a magnet purchase raised the level.
    void MagnetLevelUp();

    // On its first frame: MagnetLevelUp. Both throw std::logic_error when the tables are not set.
    void Start() override;
    // The pickup rule (physics step callbacks).
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine FullCapacity();
    // The tables; throws std::logic_error naming this object when they were never set.
    const CharacterUpgradeSettings& Tables() const;
};
