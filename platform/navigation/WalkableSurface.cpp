/*
 * Copies walkable triangles and box tops out of the build input, buckets them in a uniform grid
 * over (x, z), and answers height lookups from the faces listed in a single cell. Build comes
 * first and replaces the previous faces and grid; until then HeightAt finds nothing. HeightAt
 * picks the cell and HeightOn interpolates on a candidate face. The glm::vec2 values hold (x, z),
 * so their y is a world z.
 */
#include "platform/navigation/WalkableSurface.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Bounds the grid's memory: cells stay 2 units wide until an axis passes 1024 units, then grow, so
// 2048 units gives 4-unit cells.
constexpr int kMaxCellsPerAxis = 512;
}

void WalkableSurface::Build(const NavBuildInput& input, float maxSlopeDegrees) {
    faces_.clear();
    cells_.clear();
    const float minUp = std::cos(glm::radians(maxSlopeDegrees));
    const auto& vertices = input.vertices;
    const auto& indices = input.indices;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Face f{vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]]};
        const glm::vec3 n = glm::cross(f.b - f.a, f.c - f.a);
        const float len = glm::length(n);
        // The length test comes first so a degenerate face never divides by zero. |n.y| / len is
        // the cosine of the tilt: a 60 degree limit keeps values from 0.5 up.
        if (len <= 1e-12f || std::abs(n.y) / len < minUp) continue;
        faces_.push_back(f);
    }
    for (const NavWalkableBox& box : input.boxes) {
        glm::vec3 top[4];
        for (int k = 0; k < 4; ++k) top[k] = glm::vec3(box.corners[k].x, box.maxY, box.corners[k].y);
        faces_.push_back(Face{top[0], top[1], top[2]});
        faces_.push_back(Face{top[0], top[2], top[3]});
    }
    glm::vec2 lo(INFINITY), hi(-INFINITY);
    for (const Face& f : faces_)
        for (const glm::vec3& p : {f.a, f.b, f.c}) {
            lo = glm::min(lo, glm::vec2(p.x, p.z));
            hi = glm::max(hi, glm::vec2(p.x, p.z));
        }
    // Without faces lo and hi are still infinite and cannot size a grid. Old grid fields remain,
    // so HeightAt must test faces_ first.
    if (faces_.empty()) return;
    const glm::vec2 size = hi - lo;
    cellSize_ = std::max({2.0f, size.x / kMaxCellsPerAxis, size.y / kMaxCellsPerAxis});
    origin_ = lo;
    // The extra column holds the far edge: 10 units at cell size 2 gives 6 columns, and x = 10
    // lands in index 5.
    columns_ = static_cast<int>(size.x / cellSize_) + 1;
    rows_ = static_cast<int>(size.y / cellSize_) + 1;
    cells_.assign(static_cast<size_t>(columns_) * rows_, {});
    for (int fi = 0; fi < static_cast<int>(faces_.size()); ++fi) {
        const Face& f = faces_[fi];
        const glm::vec2 fmin = glm::min(glm::min(glm::vec2(f.a.x, f.a.z), glm::vec2(f.b.x, f.b.z)), glm::vec2(f.c.x, f.c.z));
        const glm::vec2 fmax = glm::max(glm::max(glm::vec2(f.a.x, f.a.z), glm::vec2(f.b.x, f.b.z)), glm::vec2(f.c.x, f.c.z));
        const int x0 = std::clamp(static_cast<int>((fmin.x - origin_.x) / cellSize_), 0, columns_ - 1);
        const int x1 = std::clamp(static_cast<int>((fmax.x - origin_.x) / cellSize_), 0, columns_ - 1);
        const int z0 = std::clamp(static_cast<int>((fmin.y - origin_.y) / cellSize_), 0, rows_ - 1);
        const int z1 = std::clamp(static_cast<int>((fmax.y - origin_.y) / cellSize_), 0, rows_ - 1);
        // A face goes into every cell its bounding rectangle touches, so a lookup never needs
        // neighbouring cells.
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) cells_[static_cast<size_t>(z) * columns_ + x].push_back(fi);
    }
}

std::optional<float> WalkableSurface::HeightOn(const Face& f, float x, float z) {
    // Barycentric coordinates in the (x, z) plane, with a small tolerance so points on a shared
    // edge find either face.
    const glm::vec2 a(f.a.x, f.a.z), b(f.b.x, f.b.z), c(f.c.x, f.c.z), p(x, z);
    const glm::vec2 v0 = b - a, v1 = c - a, v2 = p - a;
    const float det = v0.x * v1.y - v1.x * v0.y;
    // A face that is vertical or has no area seen from above has no single height here.
    if (std::abs(det) < 1e-12f) return std::nullopt;
    const float u = (v2.x * v1.y - v1.x * v2.y) / det;
    const float v = (v0.x * v2.y - v2.x * v0.y) / det;
    constexpr float eps = 1e-4f;
    if (u < -eps || v < -eps || u + v > 1.0f + eps) return std::nullopt;
    return f.a.y + u * (f.b.y - f.a.y) + v * (f.c.y - f.a.y);
}

std::optional<float> WalkableSurface::HeightAt(float x, float z, float nearY, float tolerance) const {
    if (faces_.empty()) return std::nullopt;
    // floor, not a plain cast: -0.5 would truncate to 0 and pass as inside the grid.
    const int cx = static_cast<int>(std::floor((x - origin_.x) / cellSize_));
    const int cz = static_cast<int>(std::floor((z - origin_.y) / cellSize_));
    if (cx < 0 || cz < 0 || cx >= columns_ || cz >= rows_) return std::nullopt;
    std::optional<float> best;
    for (int fi : cells_[static_cast<size_t>(cz) * columns_ + cx]) {
        const auto h = HeightOn(faces_[fi], x, z);
        if (!h || std::abs(*h - nearY) > tolerance) continue;
        // The highest face wins, not the closest: with nearY 1 and tolerance 0.5, heights 0.9 and
        // 1.3 give 1.3.
        if (!best || *h > *best) best = h;
    }
    return best;
}

}  // namespace engine
