#pragma once
// Cuts its object's footprint out of the scene's navigation mesh (buildings, props).
//
// The shape is a box (`center`, `halfExtents` in local space; any rotation, its footprint is the
// outline of the rotated box seen from above) or an upright cylinder (`center` is the middle of
// the cylinder, `radius` and `height` in local units, scaled by the object's scale). The cut
// is widened by the agent radius.
//
// Registers with the scene's NavigationWorld in OnEnable and leaves it in OnDisable; both mark
// the mesh out of date, so an obstacle that appears or disappears is carved in or out by the
// next query. With `carveWhenMoved` the world checks at the end of each frame whether the
// obstacle moved and marks the mesh out of date if so (each move costs one rebuild: keep it
// for things that move rarely). After changing the shape fields of a registered obstacle, call
// NavigationWorld::MarkDirty.
#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace engine {

struct NavObstacleFootprint;

class NavMeshObstacle : public Component {
public:
    enum class Shape { Box, Cylinder };

    NavMeshObstacle() = default;
    // A box obstacle.
    explicit NavMeshObstacle(const glm::vec3& boxHalfExtents, const glm::vec3& boxCenter = glm::vec3(0.0f))
        : center(boxCenter), halfExtents(boxHalfExtents) {}
    // An upright cylinder obstacle.
    NavMeshObstacle(float cylinderRadius, float cylinderHeight, const glm::vec3& cylinderCenter = glm::vec3(0.0f))
        : shape(Shape::Cylinder), center(cylinderCenter), radius(cylinderRadius), height(cylinderHeight) {}

    Shape shape = Shape::Box;
    glm::vec3 center{0.0f};
    glm::vec3 halfExtents{0.5f};  // Box
    float radius = 0.5f;          // Cylinder
    float height = 1.0f;          // Cylinder
    bool carveWhenMoved = true;

    // The world-space footprint from the current pose (called by the world at build time). A
    // negative extent, radius or height throws std::invalid_argument.
    NavObstacleFootprint WorldFootprint() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
