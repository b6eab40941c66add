/*
 * Shows the caller's string unchanged; the popup must have a label.
 */
#include "game/popups/Text3D.h"

void Text3D::PointInit(const std::string& pointValue) { SetLabelText(pointValue); }
