#pragma once
// The target arrow: every frame it turns towards the nearest building site still for sale in the
// current area and hides while that site is within `indicatorDistance` (or when there is none).
// During the first-launch tutorial the platform switch sets ControlCenterIndActive and starts the
// control-centre routine: once the first area is complete it points at the control centre (the
// transfer pad) with the second arrow graphic instead, until the flag is cleared.
//
// Distances are straight-line 3D distances from the arrow's own position (it rides with the
// character). Ties keep the site earlier in the list; a site exactly `indicatorDistance` away
// hides the arrow. The routine runs after the per-frame pass, so in control-centre mode its
// decision is the one that shows.
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class BuyBuild;

class IndicatorManager : public engine::Component {
public:
    // Set in Awake, cleared when this one is destroyed.
    static inline IndicatorManager* Instance = nullptr;

    std::vector<engine::Ref<engine::Transform>> _buyBuildsTR;  // sites the arrow may point at
    engine::Ref<engine::GameObject> Indicator;  // required: the arrow; its forward is what it shows
    float indicatorDistance = 3.0f;             // shown only while the nearest site is farther
    float indicatorDistanceTemp = 3.0f;         // indicatorDistance as set, taken in Awake
    bool ControlCenterIndActive = false;        // the control-centre mode keeps pointing at the centre
    engine::Ref<engine::Transform> controlCenterTR;  // the control centre (transfer pad)
    engine::Ref<engine::Transform> target;           // the nearest site found this frame
    engine::Ref<engine::GameObject> ind1, ind2;      // arrow graphics: sites, control centre

    // The positions of the sites of `buildList` still for sale, in list order.
    void ListSet(const std::vector<engine::Ref<BuyBuild>>& buildList);
    // Turns the arrow so that its forward points from its position to `targetPos`, world up as up.
    void ShowIndicator(glm::vec3 targetPos);
    // Shows or hides the arrow, changing it only when it differs.
    void IndicatorOpenCloese(bool active);
    // Starts the control-centre routine.
    void ShowControlCenter();
    // The control-centre routine (start it on this component, or through ShowControlCenter).
    engine::Routine ShowControlCenterDelay();

    void Awake() override;
    // The per-frame target pass.
    void Update() override;
    void OnDestroy() override;
};
