/*
 * Decides whether the bot may spend money now. WorthBuying checks the price against the money
 * held, then against SizeReserve, which rests on SwallowableLeft's count. No result is kept, so
 * each call follows the current levels, money and objects.
 */
#include "game/autoplay/Budget.h"

#include "game/autoplay/HolePilot.h"
#include "game/hole/EnvironmentList.h"
#include "game/hole/Environments.h"
#include "game/hole/HoleController.h"
#include "platform/core/Transform.h"
#include "game/state/Globals.h"
#include "game/upgrades/HoleUpgradeSettings.h"
#include "game/upgrade_panels/HoleUpgradeManager.h"

namespace autoplay {
namespace {

// What the hole can still take and reach, at its size now.
int SwallowableLeft() {
    const EnvironmentList* list = EnvironmentList::Instance;
    const HoleController* controller = HoleController::Instance;
    // Counts as nothing left, so SizeReserve then holds money back unless the size is at its
    // maximum.
    if (!list || !controller) return 0;
    const float size = controller->transform().localScale().x;
    int left = 0;
    for (const auto* tier : {&list->L1environments, &list->L2environments, &list->L3environments})
        for (const auto& ref : *tier)
            if (const Environments* e = ref.get(); e && Swallowable(*e) && WithinReach(e->transform().position(), size))
                ++left;
    return left;
}

}  // namespace

int32_t SizeReserve() {
    const HoleUpgradeManager* hole = HoleUpgradeManager::Instance;
    if (!hole || !hole->_holeUpgradeSettings) return 0;
    const auto& size = hole->_holeUpgradeSettings->holeRadius;
    if (size.IsMax(Globals::holeLevel) || SwallowableLeft() >= kFewLeft) return 0;
    return size.NextCost(Globals::holeLevel);
}

bool WorthBuying(int32_t cost, bool isHoleSize) {
    if (cost > Globals::moneyAmount) return false;
    // With 500 in money and a reserve of 300, a cost of 200 passes and 250 fails. The size card
    // skips the reserve, which is kept for it.
    return isHoleSize || Globals::moneyAmount - cost >= SizeReserve();
}

}  // namespace autoplay
