#pragma once
// Marks its object's geometry as walkable ground for the scene's navigation mesh.
//
// The shape is a box (`center` and `halfExtents` in the object's local space, so the object's
// position, rotation and scale apply), or, after SetTriangles, a triangle list in local space.
// Upward faces flatter than the max slope are walkable.
//
// Registers with the scene's NavigationWorld in OnEnable and leaves it in OnDisable; both mark
// the mesh out of date. The world reads the pose at build time and notices, at the end of a
// frame, a walkable that moved since the last build; each such move costs a whole rebuild, so
// walkable ground should stay put. After changing `center`, `halfExtents` or the triangles of a
// registered walkable, call NavigationWorld::MarkDirty (SetTriangles does).
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Component.h"

namespace engine {

struct NavBuildInput;

class NavMeshWalkable : public Component {
public:
    NavMeshWalkable() = default;
    explicit NavMeshWalkable(const glm::vec3& boxHalfExtents, const glm::vec3& boxCenter = glm::vec3(0.0f))
        : center(boxCenter), halfExtents(boxHalfExtents) {}

    glm::vec3 center{0.0f};
    glm::vec3 halfExtents{0.5f};

    // Uses these local-space triangles instead of the box (three indices per triangle). Bad
    // input throws std::invalid_argument.
    void SetTriangles(std::vector<glm::vec3> vertices, std::vector<int> indices);
    bool usesTriangles() const { return !indices_.empty(); }

    // Appends the world-space shape (called by the world at build time).
    void AppendWorldGeometry(NavBuildInput& input) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<glm::vec3> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
