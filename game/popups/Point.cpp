/*
 * Turns the stored amount into label text; negative values keep their sign.
 */
#include "game/popups/Point.h"

#include <string>

void Point::PointInit(int value) {
    pointValue = value;
    SetLabelText(std::to_string(value) + "$");
}

void Point::OnFirstFrame() { SetLabelText(std::to_string(pointValue) + "$"); }
