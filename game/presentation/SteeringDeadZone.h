#pragma once
// The steering dead zone that the on-screen joystick and both controllers share: a finger that
// stays within it of where it went down reads as no drag, so a press without a drag nudges
// neither the character nor the hole.
//
// Sizes are in canvas units, pixels of the 1080x1920 reference screen, scaled to the screen in
// use as the game's canvases scale their UI (the smaller of the two ratios), so the zone is the
// same share of the screen, and matches the ring drawn, at every size.
#include <glm/glm.hpp>

// Screen pixels for `canvasUnits` on the current screen (engine::ui::Screen).
float CanvasUnitsToPixels(float canvasUnits);

// Whether a drag of `dragPixels` from the press point lies within a dead zone of
// `deadZoneUnits` canvas units (its edge included; a zone of 0 takes only a drag of nothing).
bool InsideDeadZone(glm::vec2 dragPixels, float deadZoneUnits);
