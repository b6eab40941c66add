/*
 * Converts the dead zone from canvas units to screen pixels and compares the drag's length with
 * it.
 */
#include "game/presentation/SteeringDeadZone.h"

#include <algorithm>

#include "platform/ui/Screen.h"

float CanvasUnitsToPixels(float canvasUnits) {
    const glm::vec2 screen(engine::ui::Screen::size());
    // On a 540x1920 screen the ratios are 0.5 and 1, so 40 units become 20 pixels.
    const float scale = std::min(screen.x / static_cast<float>(engine::ui::Screen::kDefaultWidth),
                                 screen.y / static_cast<float>(engine::ui::Screen::kDefaultHeight));
    return canvasUnits * scale;
}

bool InsideDeadZone(glm::vec2 dragPixels, float deadZoneUnits) {
    return glm::length(dragPixels) <= CanvasUnitsToPixels(std::max(0.0f, deadZoneUnits));
}
