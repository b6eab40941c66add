#pragma once
// The end of a level: when its city is built (the last site of its last sale area has risen),
// CityBuilt raises Win to the game's observers, as the developer key W does; the game manager
// then shows the finish screen a second later. The first finish of a level is counted in
// "levelsCompleted" and marked under the level's "cityBuilt", so a restart on a finished city
// shows the finish again without counting it twice.
//
// Until then it counts the level's play time in whole scaled seconds under the level's
// "citySeconds" (the finish card's tally; a pause stops it).
#include "game/state/ObserverSystem.h"

class LevelEnd : public ObserverSystem::Subject {
public:
    static inline LevelEnd* Instance = nullptr;

    // Raises Win at most once per scene load.
    void CityBuilt();
    bool raised() const { return raised_; }

    void Awake() override { Instance = this; }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
    void Update() override;

private:
    bool raised_ = false;
    float unstoredSeconds_ = 0.0f;
};
