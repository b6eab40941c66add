#pragma once
// The finish card's tally of the city just built, read each time the card shows (OnEnable): the
// time it took ("Built in m:ss"), what the hole swallowed and the buildings that stand ("n
// swallowed, m buildings"), from the level's stored keys and its entry in `levels`.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine::ui {
class Text;
}
class LevelManager;

class CityTally : public engine::Component {
public:
    engine::Ref<LevelManager> levels;
    engine::Ref<engine::ui::Text> timeText, countText;

    void OnEnable() override;
};
