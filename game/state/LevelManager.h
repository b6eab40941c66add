#pragma once
// Loads the current level's template from the level list and shows the level number.
#include <vector>

#include "game/state/LevelScriptable.h"
#include "game/state/UiTypes.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class LevelManager : public engine::Component {
public:
    engine::Ref<engine::GameObject> loadedLevel;  // the copy made by levelLoad
    std::vector<LevelScriptable> level_set;       // list position = level index
    engine::Ref<TextLabel> levelText;

    // Called once by the game manager on its first frame.
    void levelInit();

private:
    void levelLoad();
};
