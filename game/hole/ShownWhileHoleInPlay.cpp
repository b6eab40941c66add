/*
 * Calls SetActive only when the target's own flag differs from the platform in play; without a
 * manager the target stays as it is.
 */
#include "game/hole/ShownWhileHoleInPlay.h"

#include "game/hole/PlatformSwitchManager.h"
#include "platform/core/GameObject.h"

void ShownWhileHoleInPlay::LateUpdate() {
    engine::GameObject* t = target.get();
    PlatformSwitchManager* platforms = PlatformSwitchManager::Instance;
    if (!t || !platforms) return;
    const bool show = platforms->holeInPlay();
    if (t->activeSelf() != show) t->SetActive(show);
}
