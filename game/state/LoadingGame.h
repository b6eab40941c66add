#pragma once
// The loading panel of the main scene: a bar fills for `loadTime` seconds while a hint shows
// (another one 2 s in), then play starts on the right platform and the panel fades out in 1 s;
// while it fades it no longer takes the pointer, so a tap reaches what shows through it.
//
// A returning player ("gameopened" above 0) is put on the character platform when the bar is
// full; on a first launch the two first-launch hints show instead and the hole run waits for the
// start button. What "the character platform" and "the hints" are belongs to the hole mode's
// platform switch, above this layer: the scene builder hands them in as `switchToBottom` and the
// two hint objects.
#include <functional>
#include <string>
#include <vector>

#include "game/state/UiTypes.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace engine::ui {
class Graphic;
class Image;
}

class LoadingGame : public engine::Component {
public:
    // The panel's images (and labels): they fade together.
    std::vector<engine::Ref<engine::ui::Graphic>> images;
    engine::Ref<engine::ui::Image> loadBar;              // fill 0..1
    float loadTime = 5.0f;
    std::vector<std::string> textList;  // the hints; none shows no hint
    engine::Ref<TextLabel> loadingText;

    // The platform switch's hand-over, filled by the scene builder.
    std::function<void()> switchToBottom;
    engine::Ref<engine::GameObject> joystickTutorialGO, dropTheJunksGO;

    // Whether GameStart has run (the bar was full).
    bool started() const { return started_; }

    void Start() override;

private:
    engine::Routine Bar();
    engine::Routine Hints();
    engine::Routine Fade();
    void GameStart();
    void ShowRandomHint();
    bool started_ = false;
};
