/*
 * Copies the hole's ground position and scaled opening radius into each listed material.
 */
#include "game/hole/OpeningWindow.h"

#include <algorithm>

#include "game/hole/HoleManager.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"

void OpeningWindow::LateUpdate() {
    const HoleManager* h = hole.get();
    if (!h) return;
    const glm::vec3 at = h->transform().position();
    for (const auto& look : looks) {
        look->windowCentre = {at.x, at.z};
        // A negative size counts as 0: openingRadius 2 with holeSize 1.5 gives 3.
        look->windowRadius = openingRadius * std::max(h->holeSize, 0.0f);
    }
}
