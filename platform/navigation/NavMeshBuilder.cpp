#include "platform/navigation/NavMeshBuilder.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

namespace {

// Frees Recast's intermediate products whatever way the build leaves.
struct RecastScratch {
    rcHeightfield* heightfield = nullptr;
    rcCompactHeightfield* compact = nullptr;
    rcContourSet* contours = nullptr;
    rcPolyMesh* polyMesh = nullptr;
    rcPolyMeshDetail* detailMesh = nullptr;
    ~RecastScratch() {
        rcFreeHeightField(heightfield);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polyMesh);
        rcFreePolyMeshDetail(detailMesh);
    }
};

// Grids beyond this many cells a side would take seconds and hundreds of megabytes.
constexpr int kMaxGridCells = 4096;

void Require(bool ok, const char* field, const char* rule) {
    if (!ok) throw std::invalid_argument(std::string("navigation settings: ") + field + " " + rule);
}

// Adds a solid span from the box's bottom to its top in every column whose centre lies inside
// the box's outline.
bool FillBox(rcContext* ctx, const NavWalkableBox& box, const rcConfig& cfg, rcHeightfield& hf) {
    const auto toCell = [&](float v, float origin) { return static_cast<int>(std::floor((v - origin) / cfg.cs)); };
    glm::vec2 lo(INFINITY), hi(-INFINITY);
    for (const glm::vec2& c : box.corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    const int x0 = std::max(0, toCell(lo.x, cfg.bmin[0])), x1 = std::min(cfg.width - 1, toCell(hi.x, cfg.bmin[0]));
    const int z0 = std::max(0, toCell(lo.y, cfg.bmin[2])), z1 = std::min(cfg.height - 1, toCell(hi.y, cfg.bmin[2]));
    const int smin = std::clamp(static_cast<int>(std::floor((box.minY - cfg.bmin[1]) / cfg.ch)), 0, RC_SPAN_MAX_HEIGHT - 1);
    const int smax = std::clamp(static_cast<int>(std::ceil((box.maxY - cfg.bmin[1]) / cfg.ch)), smin + 1, RC_SPAN_MAX_HEIGHT);
    // Inside a convex outline: on the same side of every edge (either winding).
    const auto inside = [&](const glm::vec2& p) {
        int positive = 0, negative = 0;
        for (int k = 0; k < 4; ++k) {
            const glm::vec2 a = box.corners[k], b = box.corners[(k + 1) % 4];
            const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
            positive += cross > 0.0f;
            negative += cross < 0.0f;
        }
        return positive == 0 || negative == 0;
    };
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) {
            const glm::vec2 centre(cfg.bmin[0] + (x + 0.5f) * cfg.cs, cfg.bmin[2] + (z + 0.5f) * cfg.cs);
            if (inside(centre) && !rcAddSpan(ctx, hf, x, z, static_cast<unsigned short>(smin),
                                             static_cast<unsigned short>(smax), RC_WALKABLE_AREA, cfg.walkableClimb))
                return false;
        }
    return true;
}

}  // namespace

void ValidateBuildSettings(const NavMeshBuildSettings& s) {
    auto positive = [](float v) { return std::isfinite(v) && v > 0.0f; };
    auto notNegative = [](float v) { return std::isfinite(v) && v >= 0.0f; };
    Require(positive(s.cellSize), "cellSize", "must be > 0");
    Require(positive(s.cellHeight), "cellHeight", "must be > 0");
    Require(notNegative(s.agentRadius), "agentRadius", "must be >= 0");
    Require(positive(s.agentHeight), "agentHeight", "must be > 0");
    Require(notNegative(s.agentMaxClimb), "agentMaxClimb", "must be >= 0");
    Require(std::isfinite(s.agentMaxSlope) && s.agentMaxSlope >= 0.0f && s.agentMaxSlope < 90.0f, "agentMaxSlope",
            "must be in [0, 90)");
    Require(notNegative(s.minRegionSize), "minRegionSize", "must be >= 0");
    Require(notNegative(s.maxEdgeLength), "maxEdgeLength", "must be >= 0");
    Require(notNegative(s.maxEdgeError), "maxEdgeError", "must be >= 0");
    Require(positive(s.searchExtents.x) && positive(s.searchExtents.y) && positive(s.searchExtents.z), "searchExtents",
            "must be > 0 on every axis");
    Require(notNegative(s.maxDestinationOffset), "maxDestinationOffset", "must be >= 0");
}

std::unique_ptr<NavMeshData> BuildNavMesh(const NavBuildInput& input, const NavMeshBuildSettings& s,
                                          std::string* error) {
    error->clear();
    if (!input.hasWalkable()) return nullptr;

    auto fail = [&](const std::string& what) -> std::unique_ptr<NavMeshData> {
        *error = what;
        return nullptr;
    };

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs - 1e-4f));
    cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / cfg.cs);
    cfg.maxSimplificationError = s.maxEdgeError;
    cfg.minRegionArea = static_cast<int>(rcSqr(s.minRegionSize / cfg.cs));
    cfg.mergeRegionArea = static_cast<int>(rcSqr(20.0f));
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;

    // Bounds of the walkable geometry, with head room above for the spans to be standable.
    glm::vec3 lo(INFINITY), hi(-INFINITY);
    for (int index : input.indices) {
        lo = glm::min(lo, input.vertices[index]);
        hi = glm::max(hi, input.vertices[index]);
    }
    for (const NavWalkableBox& box : input.boxes)
        for (const glm::vec2& c : box.corners) {
            lo = glm::min(lo, glm::vec3(c.x, box.minY, c.y));
            hi = glm::max(hi, glm::vec3(c.x, box.maxY, c.y));
        }
    hi.y += s.agentHeight;
    lo -= glm::vec3(cfg.cs, cfg.ch, cfg.cs);
    hi += glm::vec3(cfg.cs, cfg.ch, cfg.cs);
    rcVcopy(cfg.bmin, &lo.x);
    rcVcopy(cfg.bmax, &hi.x);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    if (cfg.width > kMaxGridCells || cfg.height > kMaxGridCells)
        return fail("the walkable area (" + std::to_string(hi.x - lo.x) + " x " + std::to_string(hi.z - lo.z) +
                    " m) needs a grid of " + std::to_string(cfg.width) + " x " + std::to_string(cfg.height) +
                    " cells at cell size " + std::to_string(cfg.cs) + " m; the limit is " +
                    std::to_string(kMaxGridCells) + " a side: raise cellSize");

    rcContext ctx(false);
    RecastScratch scratch;

    // 1. Rasterise. Faces flat enough are walkable whichever way they are wound.
    scratch.heightfield = rcAllocHeightfield();
    if (!scratch.heightfield || !rcCreateHeightfield(&ctx, *scratch.heightfield, cfg.width, cfg.height, cfg.bmin,
                                                     cfg.bmax, cfg.cs, cfg.ch))
        return fail("out of memory creating the voxel heightfield");
    const int triangleCount = static_cast<int>(input.indices.size() / 3);
    std::vector<unsigned char> areas(triangleCount, RC_NULL_AREA);
    const float minUp = std::cos(glm::radians(s.agentMaxSlope));
    for (int t = 0; t < triangleCount; ++t) {
        const glm::vec3& a = input.vertices[input.indices[t * 3]];
        const glm::vec3 n = glm::cross(input.vertices[input.indices[t * 3 + 1]] - a, input.vertices[input.indices[t * 3 + 2]] - a);
        const float len = glm::length(n);
        if (len > 1e-12f && std::abs(n.y) / len >= minUp) areas[t] = RC_WALKABLE_AREA;
    }
    if (triangleCount > 0 &&
        !rcRasterizeTriangles(&ctx, &input.vertices[0].x, static_cast<int>(input.vertices.size()), input.indices.data(),
                              areas.data(), triangleCount, *scratch.heightfield, cfg.walkableClimb))
        return fail("rasterising the walkable triangles failed");
    for (const NavWalkableBox& box : input.boxes)
        if (!FillBox(&ctx, box, cfg, *scratch.heightfield)) return fail("out of memory filling a walkable box");

    // 2. Keep only spans an agent can stand on (head room, nothing hanging low over them).
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *scratch.heightfield);
    // No ledge filter: a drop higher than the climb leaves the spans unconnected, and erosion
    // already keeps the agent radius from every unconnected side.
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *scratch.heightfield);

    scratch.compact = rcAllocCompactHeightfield();
    if (!scratch.compact ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *scratch.heightfield, *scratch.compact))
        return fail("out of memory building the compact heightfield");
    rcFreeHeightField(scratch.heightfield);
    scratch.heightfield = nullptr;

    // 3. Cut the obstacles out before eroding, so their cut is widened by the radius like the
    //    borders. An obstacle blocks ground whose head room it reaches into: from an agent's
    //    height below its bottom up to its top.
    for (const NavObstacleFootprint& o : input.obstacles) {
        const float hmin = o.minY - s.agentHeight;
        const float hmax = o.maxY;
        if (!o.outline.empty()) {
            if (o.outline.size() < 3) continue;  // a flat box has no footprint
            std::vector<float> verts;
            for (const glm::vec2& p : o.outline) verts.insert(verts.end(), {p.x, 0.0f, p.y});
            rcMarkConvexPolyArea(&ctx, verts.data(), static_cast<int>(o.outline.size()), hmin, hmax, RC_NULL_AREA,
                                 *scratch.compact);
        } else if (o.circleRadius > 0.0f) {
            const float base[3] = {o.circleCenter.x, hmin, o.circleCenter.y};
            rcMarkCylinderArea(&ctx, base, o.circleRadius, hmax - hmin, RC_NULL_AREA, *scratch.compact);
        }
    }
    if (cfg.walkableRadius > 0 && !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *scratch.compact))
        return fail("eroding the walkable area failed");

    // 4. Regions, outlines, polygons.
    if (s.partition == NavMeshBuildSettings::Partition::Watershed) {
        if (!rcBuildDistanceField(&ctx, *scratch.compact)) return fail("building the distance field failed");
        if (!rcBuildRegions(&ctx, *scratch.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea))
            return fail("building the walkable regions failed");
    } else if (!rcBuildRegionsMonotone(&ctx, *scratch.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        return fail("building the walkable regions failed");
    }
    scratch.contours = rcAllocContourSet();
    if (!scratch.contours ||
        !rcBuildContours(&ctx, *scratch.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *scratch.contours))
        return fail("tracing the region outlines failed");
    scratch.polyMesh = rcAllocPolyMesh();
    if (!scratch.polyMesh || !rcBuildPolyMesh(&ctx, *scratch.contours, cfg.maxVertsPerPoly, *scratch.polyMesh))
        return fail("building the polygon mesh failed");
    if (scratch.polyMesh->npolys == 0) return nullptr;  // everything was too small or cut away
    scratch.detailMesh = rcAllocPolyMeshDetail();
    if (!scratch.detailMesh || !rcBuildPolyMeshDetail(&ctx, *scratch.polyMesh, *scratch.compact, cfg.detailSampleDist,
                                                      cfg.detailSampleMaxError, *scratch.detailMesh))
        return fail("building the detail mesh failed");

    rcPolyMesh& pm = *scratch.polyMesh;
    for (int i = 0; i < pm.npolys; ++i) pm.flags[i] = pm.areas[i] == RC_WALKABLE_AREA ? NavMeshData::kWalkableFlag : 0;

    // 5. The Detour mesh.
    dtNavMeshCreateParams params{};
    params.verts = pm.verts;
    params.vertCount = pm.nverts;
    params.polys = pm.polys;
    params.polyAreas = pm.areas;
    params.polyFlags = pm.flags;
    params.polyCount = pm.npolys;
    params.nvp = pm.nvp;
    params.detailMeshes = scratch.detailMesh->meshes;
    params.detailVerts = scratch.detailMesh->verts;
    params.detailVertsCount = scratch.detailMesh->nverts;
    params.detailTris = scratch.detailMesh->tris;
    params.detailTriCount = scratch.detailMesh->ntris;
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, pm.bmin);
    rcVcopy(params.bmax, pm.bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* navData = nullptr;
    int navDataSize = 0;
    if (!dtCreateNavMeshData(&params, &navData, &navDataSize))
        return fail("creating the Detour mesh failed: " + std::to_string(pm.nverts) +
                    " vertices (the limit is 65535): raise cellSize or maxEdgeError");

    auto data = std::make_unique<NavMeshData>();
    data->settings = s;
    data->polygonCount = pm.npolys;
    data->mesh = dtAllocNavMesh();
    if (!data->mesh || dtStatusFailed(data->mesh->init(navData, navDataSize, DT_TILE_FREE_DATA))) {
        dtFree(navData);  // a mesh that failed to take the tile does not own its data
        return fail("initialising the Detour mesh failed");
    }
    data->query = dtAllocNavMeshQuery();
    if (!data->query || dtStatusFailed(data->query->init(data->mesh, 4096)))
        return fail("initialising the Detour query failed");
    data->filter.setIncludeFlags(NavMeshData::kWalkableFlag);
    data->filter.setExcludeFlags(0);
    data->surface.Build(input, s.agentMaxSlope);
    return data;
}

}  // namespace engine
