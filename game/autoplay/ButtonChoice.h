#pragma once
// Which on-screen button a player would press now, read from what is showing: PLAY on the start
// screen, the OK of a tutorial card, on an upgrade panel the cheapest card that is affordable and
// then the panel's close button (PLAY on the hole panel, X on the character panel), RESUME on the
// pause screen. The point to press is the middle of the button's rectangle, and only when a press
// there reaches it (nothing drawn over it, its panel grown in far enough).
#include <optional>

#include <glm/glm.hpp>

#include "platform/core/Object.h"

namespace engine::ui {
class Button;
}

namespace autoplay {

struct ButtonPress {
    engine::Ref<engine::ui::Button> button;
    glm::vec2 at{0.0f};  // screen pixels, origin bottom left
    bool purchase = false;  // an upgrade card, not a screen's own button
};

// Nothing while no screen, card or panel asks for a press (or the one that does cannot be
// reached yet).
std::optional<ButtonPress> NextButtonPress();

}  // namespace autoplay
