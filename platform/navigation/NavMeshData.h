#pragma once
// Internal: one built Detour navigation mesh with its query object, filter and the exact walkable
// surface, plus the path planning shared by the world's queries and the agents. Owned by the
// NavigationWorld; replaced whole on every rebuild. Not for game code.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <glm/glm.hpp>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/navigation/NavigationTypes.h"
#include "platform/navigation/WalkableSurface.h"

namespace engine {

struct NavMeshData {
    NavMeshData() = default;
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    static constexpr int kMaxPathPolys = 512;
    static constexpr unsigned short kWalkableFlag = 1;

    // The polygon nearest to `point` within the box `point` ± `halfExtents`, and the nearest
    // point on it; 0 when there is none.
    dtPolyRef FindNearest(const glm::vec3& point, const glm::vec3& halfExtents, glm::vec3* nearest) const;
    // The destination's polygon for a path: within maxDestinationOffset horizontally.
    dtPolyRef FindDestination(const glm::vec3& point, glm::vec3* nearest) const;

    struct PolyPath {
        std::vector<dtPolyRef> polys;
        glm::vec3 start{0.0f}, end{0.0f};  // on the mesh; `end` is the reachable end
        NavPathStatus status = NavPathStatus::Invalid;
    };
    // The polygon corridor from `from` to `to` (see NavigationWorld::FindPath for the rules).
    PolyPath PlanPolys(const glm::vec3& from, const glm::vec3& to) const;
    // Straight corners along a corridor, heights on the walkable surface.
    std::vector<glm::vec3> StraightPath(const PolyPath& path) const;
    // The walkable surface's height at (x, z) near `nearY` (within a step), if a face is there.
    std::optional<float> SurfaceHeightNear(float x, float z, float nearY) const;
    // `p` with its height moved onto the walkable surface when a face lies under it.
    glm::vec3 OnSurface(const glm::vec3& p) const;

    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    WalkableSurface surface;
    NavMeshBuildSettings settings;
    int polygonCount = 0;

    // The tile grid: tiles of tileCells cells from gridMin (x, z); gridMin/gridMax y bound the
    // voxel columns. Each tile's input hash tells a later update which tiles changed.
    glm::vec3 gridMin{0.0f}, gridMax{0.0f};
    int tilesX = 0, tilesZ = 0, tileCells = 0, borderCells = 0, maxPolysPerTile = 0;
    uint64_t walkableHash = 0;
    std::vector<uint64_t> tileHashes;
    int lastTilesRebuilt = 0;
};

}  // namespace engine
