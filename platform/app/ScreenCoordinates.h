#pragma once
// Converting SDL's window coordinates (points, origin top left, y down) to the engine's screen
// pixels (drawable pixels, origin bottom left, y up). On a high-DPI display the drawable is
// larger than the window, so a point is scaled by drawable / window size on each axis.
#include <glm/glm.hpp>

namespace engine {

// `windowPoint` is a continuous position in window coordinates: a mouse event's pixel (x, y)
// passes its centre (x + 0.5, y + 0.5), a touch passes its normalised position times the window
// size. Sizes of zero or below (a minimised window) give the point unscaled, only flipped.
glm::vec2 WindowToScreenPixels(glm::vec2 windowPoint, glm::ivec2 windowSize, glm::ivec2 drawableSize);

}  // namespace engine
