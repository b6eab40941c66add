/*
 * On its one frame, picks the opening state from the stored gameopened count through
 * PlatformSwitchManager::Instance, then destroys its own component; with no switch manager it does
 * nothing but remove itself.
 */
#include "game/scenes/LaunchHandOver.h"

#include "game/hole/PlatformSwitchManager.h"
#include "game/state/StoredSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

void LaunchHandOver::Start() {
    if (PlatformSwitchManager* platforms = PlatformSwitchManager::Instance) {
        if (StoredSettings::GetInt(StoredKeys::gameopened) > 0) {
            platforms->SwitchToBottom();
        } else {
            if (engine::GameObject* hint = platforms->joystickTutorialGO.get()) hint->SetActive(true);
            if (engine::GameObject* hint = platforms->dropTheJunksGO.get()) hint->SetActive(true);
        }
    }
    engine::Destroy(*this);
}
