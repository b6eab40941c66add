#pragma once
// A finished building's steady payout, on the building's loaded model: once started (by the
// building at the end of its raise) it waits 2 s, then pays `banknotValue` into the money total
// every `spawnTime` seconds (plus 0.1 s per pulsing part, after a first random pause of up to
// 2 s), each payout with a rising money popup and a pulse of the chosen parts. It pays for as long
// as the building exists.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Easing.h"
#include "platform/core/Object.h"
#include "platform/core/Prefab.h"
#include "platform/core/Routine.h"
#include "platform/core/Tween.h"

namespace engine {
class Transform;
}

class CreateMoney : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> scaleTR;  // parts that pulse at each payout
    engine::Prefab pointMoney;                  // required: the money popup (carries a Point)
    engine::Ref<engine::Transform> moneySpawnPosTR;  // where the popup starts; unset: this object
    float spawnTime = 0.67f;                    // pause after each payout, seconds
    int32_t banknotValue = 1;                   // money per payout
    std::vector<glm::vec3> firstScale;          // full local scale of each scaleTR entry

    // Starts production (the 2 s delay, then the payouts). The building calls it.
    void _Start();
    // One pulse: a tween from `value` to `lastValue` over `duration` seconds with `type`; every
    // step sets prt's local scale to the tweened value times `_firstScale`.
    engine::TweenId Scale(glm::vec3 _firstScale, engine::Transform& prt, float value, float lastValue, float duration,
                          engine::Ease type);

    void Awake() override;

private:
    engine::Routine StartDelay();
    engine::Routine Payout();
};
