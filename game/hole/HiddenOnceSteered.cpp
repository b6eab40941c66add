/*
 * Each frame it looks up both singletons afresh and skips a missing one; a press counts only while
 * the steering entry is in place.
 */
#include "game/hole/HiddenOnceSteered.h"

#include "game/hole/HoleController.h"
#include "game/hole/PlatformSwitchManager.h"
#include "platform/core/GameObject.h"

void HiddenOnceSteered::LateUpdate() {
    const HoleController* c = HoleController::Instance;
    const PlatformSwitchManager* platforms = PlatformSwitchManager::Instance;
    if ((c && c->press && c->steering()) || (platforms && !platforms->holeInPlay())) gameObject().SetActive(false);
}
