/*
 * Once the platform switch reports the hole in play, it deactivates its object; without one,
 * nothing happens.
 */
#include "game/hole/HiddenWhenPlayGoesUp.h"

#include "game/hole/PlatformSwitchManager.h"
#include "platform/core/GameObject.h"

void HiddenWhenPlayGoesUp::LateUpdate() {
    if (const PlatformSwitchManager* platforms = PlatformSwitchManager::Instance; platforms && platforms->holeInPlay())
        gameObject().SetActive(false);
}
