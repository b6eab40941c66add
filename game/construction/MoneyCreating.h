#pragma once
// A finished building's banknote pile, on a direct child of the Build object: from its own first
// frame on (also while the model still rises) it lays a banknote every `spawnTime` seconds while
// fewer than `maxLimit` lie on the pile. The pile spots are filled in turn, and every full pass
// over them starts a new layer a third of a unit higher. Production pauses while the building's
// `troubleActive` is set. `spawnSpeed` lays them at `spawnTurboTime` for five seconds.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Prefab.h"
#include "platform/core/Routine.h"

namespace engine {
class Transform;
}
class Build;
class MoneyCollect;

class MoneyCreating : public engine::Component {
public:
    engine::Prefab moneyPrefab;  // required: the banknote (carries a Banknot)
    float spawnTime = 0.67f;     // pause before each banknote, seconds
    int32_t maxLimit = 12;       // most banknotes lying on the pile at once
    int32_t banknotValue = 1;    // value given to each banknote
    std::vector<engine::Ref<engine::Transform>> moneyInstantiatePoint;  // pile spots; at least one
    engine::Ref<MoneyCollect> moneyCollecting;  // required: the pile's count
    float spawnTurboTime = 0.04f;  // pause while the speed-up runs
    float firstSpawnTime = 0.67f;  // spawnTime as it was at creation

    // Lays banknotes at spawnTurboTime for 5 s; the first speed-up to end restores firstSpawnTime.
    void spawnSpeed();

    // Records firstSpawnTime and checks the wiring.
    void Awake() override;
    // First frame: production starts.
    void Start() override;

private:
    engine::Routine Production();
    engine::Routine SpeedUp();
    void LayBanknote();
    bool Troubled() const;
    engine::Ref<Build> build_;
};
