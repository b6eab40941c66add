/*
 * Flips y within the window height, then scales to the drawable: with a 100x200 window and a
 * 200x400 drawable, (10, 50) becomes (20, 300).
 */
#include "platform/app/ScreenCoordinates.h"

namespace engine {

glm::vec2 WindowToScreenPixels(glm::vec2 windowPoint, glm::ivec2 windowSize, glm::ivec2 drawableSize) {
    if (windowSize.x <= 0 || windowSize.y <= 0 || drawableSize.x <= 0 || drawableSize.y <= 0) {
        float height = static_cast<float>(windowSize.y > 0 ? windowSize.y : 0);
        return {windowPoint.x, height - windowPoint.y};
    }
    glm::vec2 scale = glm::vec2(drawableSize) / glm::vec2(windowSize);
    return {windowPoint.x * scale.x, (static_cast<float>(windowSize.y) - windowPoint.y) * scale.y};
}

}  // namespace engine
