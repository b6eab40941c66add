/*
 * Counts an area's sites twice, once as they start building and once as their buildings have
 * risen, and acts when either count reaches the number of sites.
 */
#include "game/construction/BuildingManager.h"

#include "game/construction/AvailableForPurchase.h"

void BuildingManager::BuildOpen() { ++opendBuildCount; }

void BuildingManager::BuildCompleteCheck() {
    if (opendBuildCount < static_cast<int32_t>(_buyBuilds.size())) return;
    if (AvailableForPurchase* sale = AvailableForPurchase::Instance; sale && sale->IsCurrentArea(*this))
        sale->OpenAreaLevelUp();
    // The count restarts even when this is not the current area and nothing was opened.
    opendBuildCount = 0;
}

void BuildingManager::BuildRaised() {
    ++raisedBuildCount;
    if (raisedBuildCount < static_cast<int32_t>(_buyBuilds.size())) return;
    if (AvailableForPurchase* sale = AvailableForPurchase::Instance; sale && sale->IsCurrentArea(*this) && sale->AtLastArea())
        if (sale->onCityBuilt) sale->onCityBuilt();
}
