#pragma once
// Plain value types shared by the navigation world, its components and game code.
// No Recast or Detour type appears here: game code only ever sees glm vectors.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

// How the navigation mesh is voxelised. Lengths in metres, angles in degrees. The defaults suit
// a character platform of a few tens of metres with a human-sized character.
struct NavMeshBuildSettings {
    float cellSize = 0.15f;       // horizontal voxel size; smaller is finer and slower
    float cellHeight = 0.05f;     // vertical voxel size
    float agentRadius = 0.4f;     // walkable area keeps this far from edges and obstacles (rounded up to whole cells)
    float agentHeight = 2.0f;     // head room an agent needs
    float agentMaxClimb = 0.3f;   // highest step an agent walks up
    float agentMaxSlope = 45.0f;  // steepest walkable slope
    float minRegionSize = 2.0f;   // walkable islands smaller than this (metres across) are dropped
    float maxEdgeLength = 12.0f;  // outline edges longer than this are split
    float maxEdgeError = 1.3f;    // how far a simplified outline may stray, in cells
    // How the walkable area is split into polygons. Watershed gives the best-shaped polygons
    // (and paths that pick the shorter way round obstacles more reliably); monotone builds in
    // about half the time but makes long thin polygons.
    enum class Partition { Watershed, Monotone };
    Partition partition = Partition::Watershed;
    // The mesh is built in square tiles of this many cells a side; after obstacles change only
    // the tiles they touch are rebuilt.
    int tileSize = 64;
    // Half size of the box searched around a point to find the mesh below, above or beside it
    // (Warp, MoveAlongSurface's start, agent positions). y covers a character standing on the
    // ground with its pivot anywhere between its feet and its head.
    glm::vec3 searchExtents{1.0f, 2.0f, 1.0f};
    // A destination farther than this (horizontally) from the mesh makes SetDestination fail;
    // a nearer one is moved to the nearest mesh point.
    float maxDestinationOffset = 2.0f;
};

enum class NavPathStatus : int32_t {
    Invalid = 0,   // no path: no mesh, start or end not near the mesh
    Complete = 1,  // ends at the (mesh-projected) destination
    Partial = 2,   // the destination is unreachable; ends at the reachable point nearest to it
};

// A path as the straight-line corners an agent walks through, start first, end last.
struct NavPath {
    NavPathStatus status = NavPathStatus::Invalid;
    std::vector<glm::vec3> corners;
    bool valid() const { return status != NavPathStatus::Invalid; }
    float Length() const;
};

// A point on the navigation mesh, as found by SamplePosition or Raycast.
struct NavMeshHit {
    glm::vec3 position{0.0f};
    float distance = 0.0f;  // from the query point
    bool hit = false;
};

// Identifies a piece of geometry added through NavigationWorld's explicit API; 0 is null.
using NavSourceId = uint32_t;

}  // namespace engine
