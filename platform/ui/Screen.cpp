/*
 * Replaces the one shared drawable size after checking it, so a rejected size throws before
 * anything is stored.
 */
#include "platform/ui/Screen.h"

#include <stdexcept>
#include <string>

namespace engine::ui {

void Screen::SetSize(int widthPixels, int heightPixels) {
    if (widthPixels <= 0 || heightPixels <= 0)
        throw std::invalid_argument("Screen::SetSize: the size must be positive, got " + std::to_string(widthPixels) +
                                    "x" + std::to_string(heightPixels));
    size_ = {widthPixels, heightPixels};
}

}  // namespace engine::ui
