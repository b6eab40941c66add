/*
 * Turns boxes and cylinders into world-space build geometry: triangles or upright boxes to walk
 * on, and outlines with a height range for obstacles. The box functions share one numbering of the
 * eight corners by bits, and the face table, the upright test and the top loop all depend on it.
 * The geometry builders do not call the Check functions, so checking has to happen before them.
 */
#include "platform/navigation/NavBuildInput.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {

void NavBuildInput::Append(const NavBuildInput& other) {
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    // The other input counts from its own vertex 0: with 8 vertices already here, its index 2
    // becomes 10. It must be a different object, since its indices are read while these grow.
    for (int index : other.indices) indices.push_back(base + index);
    boxes.insert(boxes.end(), other.boxes.begin(), other.boxes.end());
    obstacles.insert(obstacles.end(), other.obstacles.begin(), other.obstacles.end());
}

}  // namespace engine

namespace engine::navgeometry {

namespace {
// Box corner i: bit 0 = +x, bit 1 = +y, bit 2 = +z.
glm::vec3 Corner(const glm::mat4& toWorld, const glm::vec3& c, const glm::vec3& h, int i) {
    const glm::vec3 local(c.x + ((i & 1) ? h.x : -h.x), c.y + ((i & 2) ? h.y : -h.y), c.z + ((i & 4) ? h.z : -h.z));
    return glm::vec3(toWorld * glm::vec4(local, 1.0f));
}

// Twice the signed area of triangle o, a, b: positive for a left turn at a, zero when the three
// are in line.
float Cross(const glm::vec2& o, const glm::vec2& a, const glm::vec2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}
}  // namespace

void AppendBox(const glm::mat4& toWorld, const glm::vec3& center, const glm::vec3& halfExtents,
               std::vector<glm::vec3>& vertices, std::vector<int>& indices) {
    const int base = static_cast<int>(vertices.size());
    for (int i = 0; i < 8; ++i) vertices.push_back(Corner(toWorld, center, halfExtents, i));
    // Two triangles per face, wound counter-clockwise seen from outside.
    static constexpr int kFaces[12][3] = {
        {2, 6, 7}, {2, 7, 3},  // +y (top)
        {0, 1, 5}, {0, 5, 4},  // -y
        {1, 3, 7}, {1, 7, 5},  // +x
        {0, 4, 6}, {0, 6, 2},  // -x
        {4, 5, 7}, {4, 7, 6},  // +z
        {0, 2, 3}, {0, 3, 1},  // -z
    };
    // The winding stays outward only under a toWorld that does not mirror, as the table is fixed.
    for (const auto& f : kFaces)
        for (int k : f) indices.push_back(base + k);
}

void AppendWalkableBox(const glm::mat4& toWorld, const glm::vec3& center, const glm::vec3& halfExtents,
                       NavBuildInput& input) {
    glm::vec3 c[8];
    for (int i = 0; i < 8; ++i) c[i] = Corner(toWorld, center, halfExtents, i);
    // Upright when every top corner (bit 1) sits straight above its bottom corner, all tops at
    // one height and all bottoms at another.
    constexpr float eps = 1e-4f;
    bool upright = true;
    // These are the bottom corners; i | 2 is the top one of the same edge, so 5 pairs with 7.
    for (int i : {0, 1, 4, 5}) {
        const glm::vec3& bottom = c[i];
        const glm::vec3& top = c[i | 2];
        upright = upright && std::abs(top.x - bottom.x) < eps && std::abs(top.z - bottom.z) < eps &&
                  std::abs(top.y - c[2].y) < eps && std::abs(bottom.y - c[0].y) < eps;
    }
    if (!upright) {
        AppendBox(toWorld, center, halfExtents, input.vertices, input.indices);
        return;
    }
    NavWalkableBox box;
    // Goes round the top face edge by edge; 2, 3, 6, 7 would cross itself.
    const int loop[4] = {2, 3, 7, 6};
    for (int k = 0; k < 4; ++k) box.corners[k] = glm::vec2(c[loop[k]].x, c[loop[k]].z);
    // A box turned upside down also passes the upright test, with its bit 1 corners lowest, so the
    // heights are sorted here.
    box.minY = std::min(c[0].y, c[2].y);
    box.maxY = std::max(c[0].y, c[2].y);
    input.boxes.push_back(box);
}

NavObstacleFootprint BoxFootprint(const glm::mat4& toWorld, const glm::vec3& center, const glm::vec3& halfExtents) {
    NavObstacleFootprint footprint;
    std::vector<glm::vec2> points;
    footprint.minY = INFINITY;
    footprint.maxY = -INFINITY;
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 p = Corner(toWorld, center, halfExtents, i);
        points.emplace_back(p.x, p.z);
        footprint.minY = std::min(footprint.minY, p.y);
        footprint.maxY = std::max(footprint.maxY, p.y);
    }
    // Top and bottom corners of an unrotated box coincide from above, so its eight points shrink
    // to four.
    footprint.outline = ConvexHull(std::move(points));
    return footprint;
}

// The outline stays empty, which marks a circle. The height is added upward from the middle of the
// base.
NavObstacleFootprint CylinderFootprint(const glm::vec3& baseCenter, float radius, float height) {
    NavObstacleFootprint footprint;
    footprint.circleCenter = glm::vec2(baseCenter.x, baseCenter.z);
    footprint.circleRadius = radius;
    footprint.minY = baseCenter.y;
    footprint.maxY = baseCenter.y + height;
    return footprint;
}

std::vector<glm::vec2> ConvexHull(std::vector<glm::vec2> points) {
    // Andrew's monotone chain.
    std::sort(points.begin(), points.end(),
              [](const glm::vec2& a, const glm::vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Sorting has put equal points side by side, as unique needs.
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() < 3) return points;
    std::vector<glm::vec2> hull(points.size() * 2);
    // Lower chain, left to right: while the last two points and the new one do not turn left, the
    // middle one is dropped. The small threshold removes nearly straight ones too.
    size_t k = 0;
    for (const auto& p : points) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 1e-9f) --k;
        hull[k++] = p;
    }
    // Upper chain, right to left, skipping the last point because it is already on the hull. The
    // lower limit keeps this pass from popping the finished chain.
    for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i]) <= 1e-9f) --k;
        hull[k++] = points[i];
    }
    // The upper chain ends on the first point again, so that repeat is cut off. A unit square
    // gives (0,0), (1,0), (1,1), (0,1).
    hull.resize(k - 1);
    return hull;
}

glm::mat4 PoseMatrix(const glm::vec3& position, const glm::quat& rotation) {
    // Normalised first, because a quaternion off unit length would give a matrix that distorts as
    // well as turns.
    glm::mat4 m = glm::mat4_cast(glm::normalize(rotation));
    m[3] = glm::vec4(position, 1.0f);
    return m;
}

void CheckExtents(const glm::vec3& halfExtents, const char* what) {
    // NaN passes the negative test, so isfinite has to catch it.
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(halfExtents[i]) || halfExtents[i] < 0.0f)
            throw std::invalid_argument(std::string(what) + ": half extents must be finite and not negative (got " +
                                        std::to_string(halfExtents.x) + ", " + std::to_string(halfExtents.y) + ", " +
                                        std::to_string(halfExtents.z) + ")");
}

void CheckTriangles(const std::vector<glm::vec3>& vertices, const std::vector<int>& indices, const char* what) {
    if (indices.size() % 3 != 0)
        throw std::invalid_argument(std::string(what) + ": index count " + std::to_string(indices.size()) +
                                    " is not a multiple of 3");
    for (size_t i = 0; i < indices.size(); ++i)
        if (indices[i] < 0 || static_cast<size_t>(indices[i]) >= vertices.size())
            throw std::invalid_argument(std::string(what) + ": index " + std::to_string(i) + " is " +
                                        std::to_string(indices[i]) + ", outside the " +
                                        std::to_string(vertices.size()) + " vertices");
    // Covers vertices that no triangle uses, too.
    for (size_t i = 0; i < vertices.size(); ++i)
        if (!std::isfinite(vertices[i].x) || !std::isfinite(vertices[i].y) || !std::isfinite(vertices[i].z))
            throw std::invalid_argument(std::string(what) + ": vertex " + std::to_string(i) + " is not finite");
}

}  // namespace engine::navgeometry
