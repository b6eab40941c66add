#pragma once
// The manager of one sale area: its building sites and how many of them have started their
// building since the scene was loaded (bought ones at start included). When a site completes and
// every site of the area has started, the next area opens.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class BuyBuild;

class BuildingManager : public engine::Component {
public:
    std::vector<engine::Ref<BuyBuild>> _buyBuilds;  // the area's sites, in preview order
    int32_t opendBuildCount = 0;

    // A site started its building.
    void BuildOpen();
    // Called by a site when it completes, after it was counted: once every site has started,
    // opens the next area and counts from 0 again. Only the current area opens the next one: an
    // older area that completes late (a restart between the opening of the next area and the last
    // site's stored flag) must not open the area after next.
    void BuildCompleteCheck();

    // A building of this area finished its raise (the last piece started; it pays from now on).
    // When every site of the area has risen and this is the last area, the city is built
    // (AvailableForPurchase::onCityBuilt).
    void BuildRaised();
    int32_t raisedBuildCount = 0;
};
