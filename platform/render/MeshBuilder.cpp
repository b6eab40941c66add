/*
 * Generates triangle meshes for simple solids and flat shapes from a few dimensions. Each function
 * first checks its arguments, so bad input throws before any geometry is built. It then appends
 * vertices with explicit normals and joins them by index. Most of them go through a local Builder,
 * which turns each triangle to face a given outward direction, so callers may pass corners in
 * either order; SoftDisc fills its lists by hand and must get the order right itself. Vertices are
 * shared where shading should run smoothly and repeated where normals must differ.
 */
#include "platform/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <stdexcept>
#include <string>

namespace engine::meshes {

namespace {

constexpr float kTwoPi = glm::two_pi<float>();

void RequirePositive(float value, const char* what, const char* builder) {
    // Written as a negated comparison so that NaN, which fails every comparison, is rejected too;
    // infinity passes the first test and is caught by isfinite.
    if (!(value > 0.0f) || !std::isfinite(value))
        throw std::invalid_argument(std::string(builder) + ": " + what + " must be a positive number (got " +
                                    std::to_string(value) + ")");
}

void RequireAtLeast(int value, int minimum, const char* what, const char* builder) {
    if (value < minimum)
        throw std::invalid_argument(std::string(builder) + ": " + what + " must be at least " + std::to_string(minimum) +
                                    " (got " + std::to_string(value) + ")");
}

// Collects vertices and triangles; triangles are wound so that their front faces `outward`,
// which keeps every builder free of winding bookkeeping.
struct Builder {
    explicit Builder(const glm::vec4& c) : colour(c) {}
    glm::vec4 colour;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;

    // The returned index stays valid because vertices are only ever appended, which lets callers
    // compute the indices of later vertices by adding to an earlier one.
    uint32_t Add(const glm::vec3& position, const glm::vec3& normal) {
        vertices.push_back(Vertex{position, normal, colour});
        return static_cast<uint32_t>(vertices.size() - 1);
    }
    void Tri(uint32_t a, uint32_t b, uint32_t c, const glm::vec3& outward) {
        // The cross product's length is twice the triangle's area, and its direction is the side
        // from which a-b-c appears counter-clockwise.
        const glm::vec3 n = glm::cross(vertices[b].position - vertices[a].position,
                                       vertices[c].position - vertices[a].position);
        // The limit is absolute, not relative to the shape: legs of 0.001 at a right angle give
        // 1e-12 and are kept, legs of 0.0003 give about 8e-15 and are dropped.
        if (glm::dot(n, n) < 1e-14f) return;  // degenerate (a pole of a sphere)
        if (glm::dot(n, outward) < 0.0f) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }
    // A quad a-b-c-d around its edge.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d, const glm::vec3& outward) {
        Tri(a, b, c, outward);
        Tri(a, c, d, outward);
    }
    // Outward for a convex shape centred on the origin: from the centre through the triangle.
    void TriConvex(uint32_t a, uint32_t b, uint32_t c) {
        // Holds only while the origin lies inside the shape; for an off-centre or hollow shape the
        // centroid could point to the wrong side, so pass Tri an explicit direction there.
        const glm::vec3 centroid = (vertices[a].position + vertices[b].position + vertices[c].position) / 3.0f;
        Tri(a, b, c, centroid);
    }
    // Moves both lists out, so a Builder is good for one Build call.
    Mesh Build(const char* name) { return Mesh(std::move(vertices), std::move(indices), name); }
};

// FaceAxes and the box builders rely on these being unit vectors along the axes: multiplying one
// by the half size gives that face's centre.
const glm::vec3 kFaceNormals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};

// Two axes spanning the face whose normal is `n`.
void FaceAxes(const glm::vec3& n, glm::vec3& u, glm::vec3& v) {
    // v must not be parallel to n or the cross product below would be zero, so the y faces take z
    // instead. For n = +x, v is +y and u is -z, and u × v gives n back.
    v = std::abs(n.y) > 0.5f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    u = glm::cross(v, n);
}

// A ring of `segments` points in the xz plane: angle 2πi/segments, from +x towards +z.
glm::vec3 RingPoint(float radius, float angle, float y) {
    return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

}  // namespace

Mesh Box(const glm::vec3& size, const glm::vec4& colour) {
    RequirePositive(size.x, "size.x", "Box");
    RequirePositive(size.y, "size.y", "Box");
    RequirePositive(size.z, "size.z", "Box");
    Builder b(colour);
    const glm::vec3 h = size * 0.5f;
    for (const glm::vec3& n : kFaceNormals) {
        glm::vec3 u, v;
        FaceAxes(n, u, v);
        // For size (2, 4, 6), h is (1, 2, 3); the +x face then has its centre at (1, 0, 0), du =
        // (0, 0, -3) and dv = (0, 2, 0). Four vertices per face make 24 in all, so no normal is
        // shared across an edge.
        const glm::vec3 centre = n * h;
        const glm::vec3 du = u * h, dv = v * h;
        const uint32_t a = b.Add(centre - du - dv, n);
        const uint32_t c1 = b.Add(centre + du - dv, n);
        const uint32_t c2 = b.Add(centre + du + dv, n);
        const uint32_t d = b.Add(centre - du + dv, n);
        b.Quad(a, c1, c2, d, n);
    }
    return b.Build("box");
}

Mesh RoundedBox(const glm::vec3& size, float radius, int segments, const glm::vec4& colour) {
    RequirePositive(size.x, "size.x", "RoundedBox");
    RequirePositive(size.y, "size.y", "RoundedBox");
    RequirePositive(size.z, "size.z", "RoundedBox");
    RequirePositive(radius, "radius", "RoundedBox");
    RequireAtLeast(segments, 1, "segments", "RoundedBox");
    const glm::vec3 h = size * 0.5f;
    // A radius equal to this is allowed: the inner box then has zero extent on that axis, a case
    // the sampling below handles.
    const float minHalf = std::min({h.x, h.y, h.z});
    if (radius > minHalf)
        throw std::invalid_argument("RoundedBox: radius " + std::to_string(radius) +
                                    " is more than half the smallest side (" + std::to_string(minHalf) + ")");
    const glm::vec3 inner = h - glm::vec3(radius);

    // Samples along one face axis of half extent `half`: the rounded band, the flat middle
    // (between -inner and +inner), the other band; the ends lie on the box's edges.
    auto samples = [&](float half, float in) {
        // With half = 1, in = 0.6 and two segments this gives -1, -0.883, -0.6, 0.6, 0.883, 1:
        // ascending, 2 × (segments + 1) values. With in = 0 the two middle values would coincide,
        // so one is skipped and 2 × segments + 1 remain.
        std::vector<float> s;
        for (int k = segments; k >= 0; --k)
            s.push_back(-in - (half - in) * std::sin(glm::half_pi<float>() * k / segments));
        for (int k = 0; k <= segments; ++k) {
            const float value = in + (half - in) * std::sin(glm::half_pi<float>() * k / segments);
            if (k == 0 && in <= 0.0f) continue;  // no flat middle: do not repeat the centre
            s.push_back(value);
        }
        return s;
    };

    Builder b(colour);
    for (const glm::vec3& n : kFaceNormals) {
        glm::vec3 u, v;
        FaceAxes(n, u, v);
        const glm::vec3 absU = glm::abs(u), absV = glm::abs(v);
        const std::vector<float> su = samples(glm::dot(absU, h), glm::dot(absU, inner));
        const std::vector<float> sv = samples(glm::dot(absV, h), glm::dot(absV, inner));
        const uint32_t first = static_cast<uint32_t>(b.vertices.size());
        for (float y : sv) {
            for (float x : su) {
                // A point on the sharp box, pulled onto the rounded one: the nearest point of the
                // inner box plus `radius` along the way out.
                const glm::vec3 onBox = n * h + u * x + v * y;
                // On the face's own axis onBox sits at ±h while core stops at ±inner, so they
                // differ by at least `radius` and the normalize never sees a zero vector. In the
                // flat middle the point stays put and out equals n. On an edge out is halfway
                // between the two face normals, so neighbouring faces meet there with equal
                // positions and normals and no visible seam.
                const glm::vec3 core = glm::clamp(onBox, -inner, inner);
                const glm::vec3 out = glm::normalize(onBox - core);
                b.Add(core + out * radius, out);
            }
        }
        const uint32_t cols = static_cast<uint32_t>(su.size());
        for (uint32_t row = 0; row + 1 < sv.size(); ++row)
            for (uint32_t col = 0; col + 1 < cols; ++col) {
                // Vertices were added row by row, so one step along u is +1 and one along v is
                // +cols; `first` skips the faces already built.
                const uint32_t i = first + row * cols + col;
                b.Quad(i, i + 1, i + cols + 1, i + cols, n);
            }
    }
    return b.Build("rounded box");
}

Mesh Cylinder(float radius, float height, int segments, const glm::vec4& colour) {
    RequirePositive(radius, "radius", "Cylinder");
    RequirePositive(height, "height", "Cylinder");
    RequireAtLeast(segments, 3, "segments", "Cylinder");
    Builder b(colour);
    const float y0 = -height * 0.5f, y1 = height * 0.5f;
    const uint32_t side = static_cast<uint32_t>(b.vertices.size());
    for (int i = 0; i < segments; ++i) {
        const float a = kTwoPi * i / segments;
        const glm::vec3 n = RingPoint(1.0f, a, 0.0f);
        // Bottom and top alternate, so point i has its bottom vertex at side + 2i and its top one
        // at side + 2i + 1. Both take the radial normal, shared by the two adjoining quads for a
        // round look.
        b.Add(RingPoint(radius, a, y0), n);
        b.Add(RingPoint(radius, a, y1), n);
    }
    for (int i = 0; i < segments; ++i) {
        // The last quad wraps to the first pair: with 16 segments, i = 15 joins j = 0.
        const uint32_t j = static_cast<uint32_t>((i + 1) % segments);
        const uint32_t b0 = side + 2 * i, t0 = b0 + 1, b1 = side + 2 * j, t1 = b1 + 1;
        // The half step aims at the middle of the flat side, which is that quad's true facing
        // direction.
        const glm::vec3 outward = RingPoint(1.0f, kTwoPi * (i + 0.5f) / segments, 0.0f);
        b.Quad(b0, b1, t1, t0, outward);
    }
    for (float y : {y0, y1}) {
        const glm::vec3 n(0.0f, y > 0 ? 1.0f : -1.0f, 0.0f);
        // Each cap adds its centre and then its own ring, because the side's vertices carry radial
        // normals. Ring point i is therefore centre + 1 + i.
        const uint32_t centre = b.Add({0.0f, y, 0.0f}, n);
        for (int i = 0; i < segments; ++i) b.Add(RingPoint(radius, kTwoPi * i / segments, y), n);
        for (int i = 0; i < segments; ++i)
            b.Tri(centre, centre + 1 + i, centre + 1 + (i + 1) % segments, n);
    }
    return b.Build("cylinder");
}

Mesh Cone(float radius, float height, int segments, const glm::vec4& colour) {
    RequirePositive(radius, "radius", "Cone");
    RequirePositive(height, "height", "Cone");
    RequireAtLeast(segments, 3, "segments", "Cone");
    Builder b(colour);
    const float y0 = -height * 0.5f, y1 = height * 0.5f;
    // Perpendicular to the slant line, which goes inward by radius while rising by height. For
    // radius 3 and height 4 the normal at angle 0 is (0.8, 0.6, 0).
    auto slantNormal = [&](float a) { return glm::normalize(glm::vec3(std::cos(a) * height, radius, std::sin(a) * height)); };
    for (int i = 0; i < segments; ++i) {
        const float a0 = kTwoPi * i / segments, a1 = kTwoPi * (i + 1) / segments, mid = (a0 + a1) * 0.5f;
        const uint32_t p0 = b.Add(RingPoint(radius, a0, y0), slantNormal(a0));
        const uint32_t p1 = b.Add(RingPoint(radius, a1, y0), slantNormal(a1));
        // The tip has no single normal, so every segment gets its own tip vertex facing the
        // segment's middle. Base points are repeated per segment too, but neighbours compute the
        // same normal, so the side still shades smoothly.
        const uint32_t tip = b.Add({0.0f, y1, 0.0f}, slantNormal(mid));
        b.Tri(p0, p1, tip, slantNormal(mid));
    }
    const glm::vec3 down(0.0f, -1.0f, 0.0f);
    const uint32_t centre = b.Add({0.0f, y0, 0.0f}, down);
    for (int i = 0; i < segments; ++i) b.Add(RingPoint(radius, kTwoPi * i / segments, y0), down);
    for (int i = 0; i < segments; ++i) b.Tri(centre, centre + 1 + i, centre + 1 + (i + 1) % segments, down);
    return b.Build("cone");
}

Mesh Sphere(float radius, int rings, int segments, const glm::vec4& colour) {
    RequirePositive(radius, "radius", "Sphere");
    RequireAtLeast(rings, 2, "rings", "Sphere");
    RequireAtLeast(segments, 3, "segments", "Sphere");
    Builder b(colour);
    for (int r = 0; r <= rings; ++r) {
        const float polar = glm::pi<float>() * r / rings;  // 0 at the top
        // Runs to segments inclusive, so the last column repeats the first in position and the
        // index arithmetic below needs no wrap-around. The defaults, 6 rings and 10 segments, give
        // 7 × 11 = 77 vertices.
        for (int s = 0; s <= segments; ++s) {
            const float a = kTwoPi * s / segments;
            const glm::vec3 n(std::sin(polar) * std::cos(a), std::cos(polar), std::sin(polar) * std::sin(a));
            b.Add(n * radius, n);
        }
    }
    const uint32_t cols = static_cast<uint32_t>(segments + 1);
    for (uint32_t r = 0; r < static_cast<uint32_t>(rings); ++r)
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
            const uint32_t i = r * cols + s;
            // In the top band row r is a single point, so this triangle has no area and Tri drops
            // it; in the bottom band the same happens to the second one. The default sphere keeps
            // 100 of its 120 triangles.
            b.TriConvex(i, i + 1, i + cols + 1);
            b.TriConvex(i, i + cols + 1, i + cols);
        }
    return b.Build("sphere");
}

Mesh Plane(float width, float depth, const glm::vec4& colour) {
    RequirePositive(width, "width", "Plane");
    RequirePositive(depth, "depth", "Plane");
    Builder b(colour);
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    const float x = width * 0.5f, z = depth * 0.5f;
    const uint32_t a = b.Add({-x, 0, -z}, up), c1 = b.Add({x, 0, -z}, up), c2 = b.Add({x, 0, z}, up),
                   d = b.Add({-x, 0, z}, up);
    // One-sided: seen from below it is culled unless the material is double-sided.
    b.Quad(a, c1, c2, d, up);
    return b.Build("plane");
}

Mesh SoftDisc(float radius, int segments) {
    RequirePositive(radius, "radius", "SoftDisc");
    RequireAtLeast(segments, 3, "segments", "SoftDisc");
    // Rings out from the centre and the alpha on each: dense in the middle, fading over the outer half.
    constexpr float kRing[] = {0.35f, 0.6f, 0.8f, 1.0f};
    // Paired with kRing by index, so both need the same length. The final 0 at ring 1.0 is what
    // keeps the rim from showing a hard edge.
    constexpr float kAlpha[] = {0.95f, 0.72f, 0.34f, 0.0f};
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    // Vertex 0 is the centre; ring r then starts at 1 + r × n. Colours are white with varying
    // alpha, so the material supplies the hue.
    std::vector<Vertex> vertices{{glm::vec3(0.0f), up, glm::vec4(1.0f)}};
    std::vector<uint32_t> indices;
    const auto n = static_cast<uint32_t>(segments);
    for (size_t ring = 0; ring < std::size(kRing); ++ring) {
        for (uint32_t i = 0; i < n; ++i) {
            const float a = kTwoPi * static_cast<float>(i) / static_cast<float>(n);
            vertices.push_back({glm::vec3(std::cos(a), 0.0f, std::sin(a)) * radius * kRing[ring], up,
                                glm::vec4(1.0f, 1.0f, 1.0f, kAlpha[ring])});
        }
    }
    // Counter-clockwise seen from above (+y): from +x towards -z, so the index order runs i+1 → i.
    for (uint32_t i = 0; i < n; ++i) indices.insert(indices.end(), {0u, 1 + (i + 1) % n, 1 + i});
    // Starts at 1 because the fan above already covers the centre to ring 0. With 24 segments the
    // first pass joins vertices 1 to 24 with 25 to 48; the whole disc has 97 vertices and 168
    // triangles.
    for (uint32_t ring = 1; ring < std::size(kRing); ++ring) {
        const uint32_t inner = 1 + (ring - 1) * n, outer = 1 + ring * n;
        for (uint32_t i = 0; i < n; ++i) {
            const uint32_t j = (i + 1) % n;
            // Same upward winding as the fan; nothing corrects the order here, so swapping two
            // indices would make the triangle face down.
            indices.insert(indices.end(), {inner + i, inner + j, outer + j, inner + i, outer + j, outer + i});
        }
    }
    return Mesh(std::move(vertices), std::move(indices), "soft disc");
}

}  // namespace engine::meshes
