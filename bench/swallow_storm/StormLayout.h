#pragma once
// The workload's fixed data: the box layout, the hole path and the upper ground mesh.
// Everything is computed in double precision, as the checksums require.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace storm {

constexpr int kBoxes = 500;
constexpr double kHoleRadius = 2.0;
constexpr int kRimVertices = 64;
constexpr int kPullSteps = 25;  // 0.5 s of physics steps
constexpr double kPullGain = 14.0, kPullDown = -70.0;
constexpr double kKillY = -40.0;
constexpr double kLowerTop = -20.0;
constexpr double kItemRadius = 0.2, kItemY = -19.75, kItemOffset = 0.35;
constexpr double kPi = 3.14159265358979323846;

struct BoxDescription {
    double x, y, z;     // centre
    double sx, sy, sz;  // full edge lengths
};

// 500 boxes on a 28 × 18 grid, jittered by a seeded LCG (five draws per box).
std::vector<BoxDescription> MakeLayout();
double LayoutChecksum(const std::vector<BoxDescription>& boxes);

// The hole centre at frame f (t = f / 60 s).
void HoleAt(int frame, double& hx, double& hz);
double PathChecksum(int frames);

// The upper ground: 64 rim vertices around the hole, then 126 border vertices; 190 triangles,
// each with a rim vertex.
struct GroundMesh {
    std::vector<glm::vec3> vertices;
    std::vector<uint32_t> indices;
};
GroundMesh MakeGroundMesh(double hx, double hz);
// Moves the 64 rim vertices around the hole centre.
void PlaceRim(std::vector<glm::vec3>& vertices, double hx, double hz);

}  // namespace storm
