#pragma once
// Internal: the world-space geometry one navigation-mesh build works from, and the helpers that
// turn boxes and cylinders into it. Not for game code.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

namespace engine {

// The ground an obstacle takes away: a convex outline seen from above (boxes) or a circle
// (cylinders), over the height range it occupies.
struct NavObstacleFootprint {
    std::vector<glm::vec2> outline;  // (x, z), convex; empty for a circle
    glm::vec2 circleCenter{0.0f};    // (x, z)
    float circleRadius = 0.0f;
    float minY = 0.0f, maxY = 0.0f;
};

// A solid box with a level top (upright, turned only about y): filled straight into the voxel
// grid, which is far cheaper than rasterising its two big top triangles.
struct NavWalkableBox {
    glm::vec2 corners[4];  // (x, z) of the top, in order around it
    float minY = 0.0f, maxY = 0.0f;
};

struct NavBuildInput {
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;  // three per walkable-candidate triangle
    std::vector<NavWalkableBox> boxes;
    std::vector<NavObstacleFootprint> obstacles;

    void Append(const NavBuildInput& other);
    bool hasWalkable() const { return !indices.empty() || !boxes.empty(); }
};

namespace navgeometry {

// A walkable box: as a NavWalkableBox when its top is level, otherwise as its 12 triangles.
void AppendWalkableBox(const glm::mat4& toWorld, const glm::vec3& center, const glm::vec3& halfExtents,
                       NavBuildInput& input);
// The 12 triangles of the box `center` ± `halfExtents` (local), carried to world by `toWorld`.
void AppendBox(const glm::mat4& toWorld, const glm::vec3& center, const glm::vec3& halfExtents,
               std::vector<glm::vec3>& vertices, std::vector<int>& indices);
// The outline from above of the same box, and its height range.
NavObstacleFootprint BoxFootprint(const glm::mat4& toWorld, const glm::vec3& center, const glm::vec3& halfExtents);
NavObstacleFootprint CylinderFootprint(const glm::vec3& baseCenter, float radius, float height);
// Convex hull of points in the plane, counter-clockwise, without collinear points.
std::vector<glm::vec2> ConvexHull(std::vector<glm::vec2> points);
// The matrix placing a box at `center` with `rotation` (for the explicit API).
glm::mat4 PoseMatrix(const glm::vec3& position, const glm::quat& rotation);
// Throws std::invalid_argument, naming `what`, when an extent is negative or not finite.
void CheckExtents(const glm::vec3& halfExtents, const char* what);
// Throws std::invalid_argument when `indices` does not describe whole triangles into `vertices`.
void CheckTriangles(const std::vector<glm::vec3>& vertices, const std::vector<int>& indices, const char* what);

}  // namespace navgeometry
}  // namespace engine
