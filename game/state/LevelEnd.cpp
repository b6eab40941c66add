/*
 * Raises Win once for a finished city and, until then, adds play seconds to the save.
 */
#include "game/state/LevelEnd.h"

#include "game/state/StoredSettings.h"
#include "platform/core/Time.h"

void LevelEnd::CityBuilt() {
    if (raised_) return;
    // Set before Notify, so an observer that calls back into CityBuilt returns at once.
    raised_ = true;
    const std::string built = StoredKeys::LevelKey(StoredKeys::cityBuilt);
    if (StoredSettings::GetInt(built) == 0) {
        StoredSettings::SetInt(built, 1);
        StoredSettings::AddInt(StoredKeys::levelsCompleted, 1);
    }
    Notify(ObserverSystem::NotificationType::Win);
}

void LevelEnd::Update() {
    if (raised_) return;
    unstoredSeconds_ += engine::Time::deltaTime();
    if (unstoredSeconds_ < 1.0f) return;
    // Subtracting keeps the remainder: 1.02 leaves 0.02 towards the next second.
    unstoredSeconds_ -= 1.0f;
    StoredSettings::AddInt(StoredKeys::LevelKey(StoredKeys::citySeconds), 1);
}
