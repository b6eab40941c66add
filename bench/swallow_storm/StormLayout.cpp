/*
 * Computes the storm's repeatable inputs: where the boxes stand, where the hole is at a given
 * frame, and a flat ground mesh with a round opening. The mesh keeps its rim vertices first, so
 * moving the hole rewrites only those and the triangle indices stay valid.
 */
#include "StormLayout.h"

#include <cmath>
#include <utility>

namespace storm {
namespace {

constexpr int kGridColumns = 28;
constexpr double kPitch = 1.25, kGridX0 = -16.875, kGridZ0 = -11.125;
constexpr uint32_t kSeed = 12345u;

struct Lcg {
    uint32_t s;
    double Next() {
        // Unsigned arithmetic wraps at 2^32, and the division by 2^32 then gives a value from 0 up
        // to but not including 1.
        s = s * 1664525u + 1013904223u;
        return s / 4294967296.0;
    }
};

}  // namespace

std::vector<BoxDescription> MakeLayout() {
    Lcg random{kSeed};
    std::vector<BoxDescription> boxes;
    boxes.reserve(kBoxes);
    for (int i = 0; i < kBoxes; ++i) {
        const int row = i / kGridColumns, column = i % kGridColumns;
        const double cx = kGridX0 + kPitch * column, cz = kGridZ0 + kPitch * row;
        // The order of the draws is part of the layout: swapping or adding one changes every later
        // box.
        const double sx = 0.4 + 0.8 * random.Next();
        const double sy = 0.4 + 0.8 * random.Next();
        const double sz = 0.4 + 0.8 * random.Next();
        // Jitter shrinks as the box grows, keeping it inside its cell: an edge of 0.8 moves by at
        // most 0.2, reaching 0.6 of the 0.625 half pitch.
        const double jx = (random.Next() - 0.5) * (kPitch - sx - 0.05);
        const double jz = (random.Next() - 0.5) * (kPitch - sz - 0.05);
        boxes.push_back({cx + jx, sy / 2, cz + jz, sx, sy, sz});
    }
    return boxes;
}

double LayoutChecksum(const std::vector<BoxDescription>& boxes) {
    double sum = 0;
    // Unequal weights make swapped coordinates within a box show up in the sum.
    for (const BoxDescription& b : boxes) sum += b.x + 2 * b.y + 3 * b.z + b.sx + b.sy + b.sz;
    return sum;
}

// Starts at (0, 7). The centre stays within 16 in x and from -8 to 7 in z, so the rim of radius 2
// keeps clear of the border.
void HoleAt(int frame, double& hx, double& hz) {
    const double t = frame / 60.0;
    hx = 16.0 * std::sin(2 * kPi * 0.0625 * t);
    hz = -0.5 + 7.5 * std::cos(2 * kPi * 0.1 * t);
}

double PathChecksum(int frames) {
    double sum = 0;
    for (int f = 0; f < frames; ++f) {
        double hx, hz;
        HoleAt(f, hx, hz);
        sum += hx + hz;
    }
    return sum;
}

GroundMesh MakeGroundMesh(double hx, double hz) {
    GroundMesh mesh;
    mesh.vertices.resize(kRimVertices);
    PlaceRim(mesh.vertices, hx, hz);
    // The border, counter-clockwise from (20, -12): corners at border indices 0, 23, 63 and 86.
    for (int j = 0; j < 23; ++j) mesh.vertices.push_back({20.0f, 0.0f, float(-12.0 + j)});
    // Each side leaves out its end corner, which the next side adds, so no border vertex is
    // doubled.
    for (int j = 0; j < 40; ++j) mesh.vertices.push_back({float(20.0 - j), 0.0f, 11.0f});
    for (int j = 0; j < 23; ++j) mesh.vertices.push_back({-20.0f, 0.0f, float(11.0 - j)});
    for (int j = 0; j < 40; ++j) mesh.vertices.push_back({float(-20.0 + j), 0.0f, -12.0f});
    constexpr uint32_t kBorder = 126;
    // Rim edges, each to the corner of its quadrant.
    const uint32_t corner[4] = {23, 63, 86, 0};
    for (uint32_t k = 0; k < kRimVertices; ++k)
        mesh.indices.insert(mesh.indices.end(), {k, (k + 1) % kRimVertices, kRimVertices + corner[k / 16]});
    // Four fans from rim vertices 0, 16, 32, 48 over the border sides.
    const uint32_t fanRim[4] = {0, 16, 32, 48}, fanFrom[4] = {0, 23, 63, 86}, fanLength[4] = {23, 40, 23, 40};
    // The modulo closes the last fan at border index 0. Taking j + 1 before j makes these
    // triangles face up like the rim ones.
    for (int s = 0; s < 4; ++s)
        for (uint32_t j = 0; j < fanLength[s]; ++j)
            mesh.indices.insert(mesh.indices.end(), {fanRim[s], kRimVertices + (fanFrom[s] + j + 1) % kBorder,
                                                     kRimVertices + (fanFrom[s] + j) % kBorder});
    return mesh;
}

// Needs at least 64 entries; the border vertices after them are left alone.
void PlaceRim(std::vector<glm::vec3>& vertices, double hx, double hz) {
    for (int k = 0; k < kRimVertices; ++k) {
        const double a = 2 * kPi * k / kRimVertices;
        vertices[k] = glm::vec3(float(hx + kHoleRadius * std::cos(a)), 0.0f, float(hz + kHoleRadius * std::sin(a)));
    }
}

}  // namespace storm
