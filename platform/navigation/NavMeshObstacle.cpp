/*
 * Turns an obstacle component's shape and current pose into a world-space footprint, and enters or
 * removes the component in its scene's NavigationWorld, which asks for the footprint when it
 * builds.
 */
#include "platform/navigation/NavMeshObstacle.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavBuildInput.h"
#include "platform/navigation/NavigationWorld.h"

namespace engine {

NavObstacleFootprint NavMeshObstacle::WorldFootprint() const {
    if (shape == Shape::Box) {
        navgeometry::CheckExtents(halfExtents, "NavMeshObstacle (box)");
        return navgeometry::BoxFootprint(transform().localToWorldMatrix(), center, halfExtents);
    }
    navgeometry::CheckExtents(glm::vec3(radius, height, radius), "NavMeshObstacle (cylinder radius, height)");
    // Upright: the scale widens and stretches it, a tilt is ignored.
    const glm::vec3 scale = glm::abs(transform().lossyScale());
    // The footprint stays round, so the larger horizontal scale wins: radius 0.5 under scale (2,
    // 1, 3) becomes 1.5.
    const float worldRadius = radius * std::max(scale.x, scale.z);
    const float worldHeight = height * scale.y;
    const glm::vec3 middle = transform().TransformPoint(center);
    // CylinderFootprint takes the base centre, hence half the height off the middle.
    return navgeometry::CylinderFootprint(middle - glm::vec3(0.0f, worldHeight * 0.5f, 0.0f), worldRadius, worldHeight);
}

void NavMeshObstacle::OnEnable() { scene().System<NavigationWorld>().Register(*this); }

void NavMeshObstacle::OnDisable() {
    if (NavigationWorld* world = scene().FindSystem<NavigationWorld>()) world->Unregister(*this);
}

}  // namespace engine
