/*
 * Turns walkable triangles and boxes, minus obstacle footprints, into a tiled Detour navigation
 * mesh by running Recast once per tile. BuildNavMesh fixes the grid, the tile and polygon limits
 * and the Detour objects, then has RebuildChangedTiles build the whole grid; UpdateNavMesh reuses
 * that grid and rebuilds just the tiles whose hash differs. The hashes stored in NavMeshData link
 * the two: one covers the walkable input and settings and must match for an update, and one per
 * tile also covers nearby obstacles. In 2D vectors here, y holds world z.
 */
#include "platform/navigation/NavMeshBuilder.h"

#include <DetourNavMeshBuilder.h>
#include <DetourCommon.h>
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
    // Recast's free functions accept null, so a build that stops at an early stage can leave the
    // later pointers unset.
    ~RecastScratch() {
        rcFreeHeightField(heightfield);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polyMesh);
        rcFreePolyMeshDetail(detailMesh);
    }
};

// Detour's 32-bit polygon references leave 22 bits for the tile and polygon numbers.
constexpr int kMaxTileBits = 14;

// Throws rather than returning a status, so the first broken rule ends the validation. A cell size
// of 0 gives "navigation settings: cellSize must be > 0".
void Require(bool ok, const char* field, const char* rule) {
    if (!ok) throw std::invalid_argument(std::string("navigation settings: ") + field + " " + rule);
}

// Adds a solid span from the box's bottom to its top in every column whose centre lies inside
// the box's outline.
bool FillBox(rcContext* ctx, const NavWalkableBox& box, const rcConfig& cfg, rcHeightfield& hf) {
    // Floor, not a plain cast, because a cast rounds toward zero: half a cell before the origin
    // must be cell -1, not cell 0.
    const auto toCell = [&](float v, float origin) { return static_cast<int>(std::floor((v - origin) / cfg.cs)); };
    glm::vec2 lo(INFINITY), hi(-INFINITY);
    for (const glm::vec2& c : box.corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    // The box is clipped to this tile's voxel grid. A box wholly outside it ends with x0 > x1 or
    // z0 > z1, so the loops below do not run and no span is added.
    const int x0 = std::max(0, toCell(lo.x, cfg.bmin[0])), x1 = std::min(cfg.width - 1, toCell(hi.x, cfg.bmin[0]));
    const int z0 = std::max(0, toCell(lo.y, cfg.bmin[2])), z1 = std::min(cfg.height - 1, toCell(hi.y, cfg.bmin[2]));
    // The bottom rounds down and the top rounds up, so the voxels enclose the box. The top is at
    // least one cell above the bottom, which keeps a flat box solid: with ch 0.25, bmin y -0.25
    // and minY = maxY = 0, both round to 1 and the span becomes 1 to 2. Capping smin one below the
    // maximum keeps the second clamp's range valid.
    const int smin = std::clamp(static_cast<int>(std::floor((box.minY - cfg.bmin[1]) / cfg.ch)), 0, RC_SPAN_MAX_HEIGHT - 1);
    const int smax = std::clamp(static_cast<int>(std::ceil((box.maxY - cfg.bmin[1]) / cfg.ch)), smin + 1, RC_SPAN_MAX_HEIGHT);
    // Inside a convex outline: on the same side of every edge (either winding).
    const auto inside = [&](const glm::vec2& p) {
        // The sign of the cross product tells on which side of an edge the point lies. A point
        // exactly on an edge adds to neither count, so it can still be inside.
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
            // The area is walkable whatever the box's shape, as no slope test applies to boxes.
            // rcAddSpan fails when it cannot allocate a span, and that ends the whole tile.
            if (inside(centre) && !rcAddSpan(ctx, hf, x, z, static_cast<unsigned short>(smin),
                                             static_cast<unsigned short>(smax), RC_WALKABLE_AREA, cfg.walkableClimb))
                return false;
        }
    return true;
}

// FNV-1a over the bytes of plain values: tells whether a tile's input changed since the last build.
struct Hasher {
    uint64_t value = 1469598103934665603ull;
    template <class T>
    void Add(const T& v) {
        // Hashes the raw object bytes, so T must be a plain type without padding or pointers.
        // Values that compare equal but differ in bits, such as 0.0 and -0.0, count as a change;
        // that costs a rebuild but does no harm.
        const auto* bytes = reinterpret_cast<const unsigned char*>(&v);
        for (size_t i = 0; i < sizeof(T); ++i) value = (value ^ bytes[i]) * 1099511628211ull;
    }
};

// Everything every tile depends on: the walkable geometry and the settings.
uint64_t WalkableHash(const NavBuildInput& in, const NavMeshBuildSettings& s) {
    // Order counts: the same triangles listed in another order give another hash, and
    // UpdateNavMesh then refuses the update.
    Hasher h;
    for (const glm::vec3& v : in.vertices) h.Add(v);
    for (int i : in.indices) h.Add(i);
    for (const NavWalkableBox& b : in.boxes) {
        for (const glm::vec2& c : b.corners) h.Add(c);
        h.Add(b.minY);
        h.Add(b.maxY);
    }
    // Any new setting that shapes the voxels or polygons must be added to this hash, or
    // UpdateNavMesh would go on using tiles built with its old value.
    for (float f : {s.cellSize, s.cellHeight, s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope,
                    s.minRegionSize, s.maxEdgeLength, s.maxEdgeError})
        h.Add(f);
    h.Add(s.tileSize);
    h.Add(s.partition);
    return h.value;
}

void FootprintBounds(const NavObstacleFootprint& o, glm::vec2* lo, glm::vec2* hi) {
    // An empty outline marks a round obstacle; otherwise the circle fields play no part in the
    // bounds.
    if (o.outline.empty()) {
        *lo = o.circleCenter - glm::vec2(o.circleRadius);
        *hi = o.circleCenter + glm::vec2(o.circleRadius);
        return;
    }
    *lo = glm::vec2(INFINITY);
    *hi = glm::vec2(-INFINITY);
    for (const glm::vec2& p : o.outline) {
        *lo = glm::min(*lo, p);
        *hi = glm::max(*hi, p);
    }
}

// The voxel configuration shared by every tile (bounds and sizes are per tile).
rcConfig BaseConfig(const NavMeshBuildSettings& s) {
    // Bounds stay zero here; BuildTile fills them in. BuildNavMesh also calls this, for the tile
    // and border sizes, so both work from the same numbers.
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Each rounding goes against the agent: height and radius up, climb down. With ch 0.25, a
    // height of 1.8 is 7.2 cells and becomes 8, while a climb of 0.4 is 1.6 cells and becomes 1.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    // The small subtraction absorbs float error: a quotient of 3.0000002 stays 3 cells instead of
    // becoming 4. A radius of 0 still gives 0, which skips the erosion.
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs - 1e-4f));
    // Converted to whole cells, rounding down. A result of 0 tells Recast not to split long border
    // edges.
    cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / cfg.cs);
    cfg.maxSimplificationError = s.maxEdgeError;
    // Recast wants an area in cells, while the setting is a side length: 2 m with 0.25 m cells is
    // 8 cells a side, so 64.
    cfg.minRegionArea = static_cast<int>(rcSqr(s.minRegionSize / cfg.cs));
    cfg.mergeRegionArea = static_cast<int>(rcSqr(20.0f));
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    cfg.tileSize = s.tileSize;
    // Enough cells around a tile that erosion and region building see past its edge.
    cfg.borderSize = cfg.walkableRadius + 3;
    // The voxel grid covers the tile plus a border on both sides: 64 cells with a radius of 2
    // cells have a border of 5 and a grid 74 cells wide.
    cfg.width = cfg.height = cfg.tileSize + 2 * cfg.borderSize;
    return cfg;
}

// The tile's world rectangle (x, z), without its border.
void TileRect(const NavMeshData& data, int tx, int tz, glm::vec2* lo, glm::vec2* hi) {
    const float size = data.tileCells * data.settings.cellSize;
    *lo = glm::vec2(data.gridMin.x + tx * size, data.gridMin.z + tz * size);
    *hi = *lo + glm::vec2(size);
}

// The walkable input and the obstacles that reach into the tile or its border.
uint64_t TileHash(const NavMeshData& data, const NavBuildInput& input, int tx, int tz) {
    glm::vec2 lo, hi;
    TileRect(data, tx, tz, &lo, &hi);
    // One cell more than the border that BuildTile voxelises, so an obstacle that can touch those
    // voxels is counted in spite of rounding.
    const float reach = (data.borderCells + 1) * data.settings.cellSize;
    lo -= glm::vec2(reach);
    hi += glm::vec2(reach);
    Hasher h;
    h.Add(data.walkableHash);
    for (const NavObstacleFootprint& o : input.obstacles) {
        glm::vec2 olo, ohi;
        FootprintBounds(o, &olo, &ohi);
        // Skipped obstacles leave the hash alone, so moving one far away does not rebuild this
        // tile. One that leaves the reach drops out of the hash, which changes it, and the rebuild
        // closes the hole it had cut.
        if (ohi.x < lo.x || ohi.y < lo.y || olo.x > hi.x || olo.y > hi.y) continue;
        for (const glm::vec2& p : o.outline) h.Add(p);
        h.Add(o.circleCenter);
        h.Add(o.circleRadius);
        h.Add(o.minY);
        h.Add(o.maxY);
    }
    return h.value;
}

// Runs the Recast pipeline for one tile. On success `*tileData` is the Detour tile (null when
// nothing in the tile is walkable); on failure returns false with `error` set.
bool BuildTile(const NavBuildInput& input, const NavMeshData& data, int tx, int tz, unsigned char** tileData,
               int* tileDataSize, std::string* error) {
    // Settings come from the stored data, not from the caller, so a tile rebuilt later matches its
    // neighbours.
    const NavMeshBuildSettings& s = data.settings;
    *tileData = nullptr;
    *tileDataSize = 0;
    auto fail = [&](const std::string& what) {
        *error = what + " (tile " + std::to_string(tx) + ", " + std::to_string(tz) + ")";
        return false;
    };

    rcConfig cfg = BaseConfig(s);
    glm::vec2 lo, hi;
    TileRect(data, tx, tz, &lo, &hi);
    // The grid grows by the border in x and z only. In height each tile spans the full grid, so
    // cell heights agree between tiles.
    const float border = cfg.borderSize * cfg.cs;
    cfg.bmin[0] = lo.x - border;
    cfg.bmin[1] = data.gridMin.y;
    cfg.bmin[2] = lo.y - border;
    cfg.bmax[0] = hi.x + border;
    cfg.bmax[1] = data.gridMax.y;
    cfg.bmax[2] = hi.y + border;

    // False turns off Recast's logging and timers; failures are reported through `error` instead.
    rcContext ctx(false);
    RecastScratch scratch;

    // 1. Rasterise. Faces flat enough are walkable whichever way they are wound.
    scratch.heightfield = rcAllocHeightfield();
    if (!scratch.heightfield || !rcCreateHeightfield(&ctx, *scratch.heightfield, cfg.width, cfg.height, cfg.bmin,
                                                     cfg.bmax, cfg.cs, cfg.ch))
        return fail("out of memory creating the voxel heightfield");
    const int triangleCount = static_cast<int>(input.indices.size() / 3);
    // A scene of boxes alone may have no vertices, and then `vertices[0]` below would be invalid.
    if (triangleCount > 0) {
        // Triangles that stay at the null area are still rasterised. They become solid but not
        // walkable, so steep walls and ceilings still take away head room.
        std::vector<unsigned char> areas(triangleCount, RC_NULL_AREA);
        const float minUp = std::cos(glm::radians(s.agentMaxSlope));
        for (int t = 0; t < triangleCount; ++t) {
            const glm::vec3& a = input.vertices[input.indices[t * 3]];
            const glm::vec3 n = glm::cross(input.vertices[input.indices[t * 3 + 1]] - a,
                                           input.vertices[input.indices[t * 3 + 2]] - a);
            const float len = glm::length(n);
            // The first test keeps a triangle of no area from dividing by zero. The second
            // compares the normal's upward share with the cosine of the slope limit: at 45 degrees
            // it must reach about 0.707, and the absolute value accepts either winding.
            if (len > 1e-12f && std::abs(n.y) / len >= minUp) areas[t] = RC_WALKABLE_AREA;
        }
        if (!rcRasterizeTriangles(&ctx, &input.vertices[0].x, static_cast<int>(input.vertices.size()),
                                  input.indices.data(), areas.data(), triangleCount, *scratch.heightfield,
                                  cfg.walkableClimb))
            return fail("rasterising the walkable triangles failed");
    }
    for (const NavWalkableBox& box : input.boxes)
        if (!FillBox(&ctx, box, cfg, *scratch.heightfield)) return fail("out of memory filling a walkable box");

    // 2. Keep only spans an agent can stand on (head room, nothing hanging low over them). No
    //    ledge filter: a drop higher than the climb leaves the spans unconnected, and erosion
    //    already keeps the agent radius from every unconnected side.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *scratch.heightfield);
    // Must follow the low-hanging filter, which can turn spans walkable again; in the other order
    // those spans would never be tested for head room.
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *scratch.heightfield);
    scratch.compact = rcAllocCompactHeightfield();
    if (!scratch.compact ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *scratch.heightfield, *scratch.compact))
        return fail("out of memory building the compact heightfield");
    rcFreeHeightField(scratch.heightfield);
    // Cleared because the destructor frees this pointer too; left set, it would be freed twice.
    scratch.heightfield = nullptr;
    // The compact heightfield holds only walkable spans, so zero means an empty tile. Returning
    // true with no tile data tells RebuildTile that this is not an error.
    if (scratch.compact->spanCount == 0) return true;  // nothing walkable here

    // 3. Cut the obstacles out before eroding, so their cut is widened by the radius like the
    //    borders. An obstacle blocks ground whose head room it reaches into: from an agent's
    //    height below its bottom up to its top.
    for (const NavObstacleFootprint& o : input.obstacles) {
        // With an agent 2 m high, an obstacle from 3 m to 4 m blocks ground between 1 m and 4 m,
        // so a floor at 0 stays open beneath it. With its bottom at 1.5 m the range starts at -0.5
        // m and the floor is cut.
        const float hmin = o.minY - s.agentHeight;
        const float hmax = o.maxY;
        if (!o.outline.empty()) {
            if (o.outline.size() < 3) continue;  // a flat box has no footprint
            std::vector<float> verts;
            // Recast takes x, y, z triples but uses only x and z for the outline; the height range
            // comes from hmin and hmax.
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
        // Watershed regions grow from the distance field, so it has to be built first. The
        // monotone partition does not need it.
        if (!rcBuildDistanceField(&ctx, *scratch.compact)) return fail("building the distance field failed");
        if (!rcBuildRegions(&ctx, *scratch.compact, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
            return fail("building the walkable regions failed");
    } else if (!rcBuildRegionsMonotone(&ctx, *scratch.compact, cfg.borderSize, cfg.minRegionArea,
                                       cfg.mergeRegionArea)) {
        return fail("building the walkable regions failed");
    }
    scratch.contours = rcAllocContourSet();
    if (!scratch.contours ||
        !rcBuildContours(&ctx, *scratch.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *scratch.contours))
        return fail("tracing the region outlines failed");
    if (scratch.contours->nconts == 0) return true;
    scratch.polyMesh = rcAllocPolyMesh();
    if (!scratch.polyMesh || !rcBuildPolyMesh(&ctx, *scratch.contours, cfg.maxVertsPerPoly, *scratch.polyMesh))
        return fail("building the polygon mesh failed");
    if (scratch.polyMesh->npolys == 0) return true;  // everything was too small or cut away
    // Polygon numbers have to fit the bits that BuildNavMesh left for them in a polygon reference.
    if (scratch.polyMesh->npolys > data.maxPolysPerTile)
        return fail(std::to_string(scratch.polyMesh->npolys) + " polygons in one tile, more than the " +
                    std::to_string(data.maxPolysPerTile) + " a tile may hold: lower tileSize");
    scratch.detailMesh = rcAllocPolyMeshDetail();
    // Samples ground heights from the compact heightfield, which therefore has to stay alive until
    // this step.
    if (!scratch.detailMesh || !rcBuildPolyMeshDetail(&ctx, *scratch.polyMesh, *scratch.compact, cfg.detailSampleDist,
                                                      cfg.detailSampleMaxError, *scratch.detailMesh))
        return fail("building the detail mesh failed");

    rcPolyMesh& pm = *scratch.polyMesh;
    // Queries use a filter that accepts only polygons with this flag, so without it the mesh would
    // load but no path could be found. It must be set before the Detour tile copies the flags.
    for (int i = 0; i < pm.npolys; ++i) pm.flags[i] = pm.areas[i] == RC_WALKABLE_AREA ? NavMeshData::kWalkableFlag : 0;

    // 5. The Detour tile.
    dtNavMeshCreateParams params{};
    // These are borrowed pointers into the scratch meshes. dtCreateNavMeshData copies what they
    // point to into one buffer, so the scratch can be freed on return.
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
    // These three are in metres, unlike the cell counts of the same names in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    params.tileX = tx;
    params.tileY = tz;
    params.tileLayer = 0;
    // The polygon mesh's bounds, not cfg's: Recast has already taken the border off them, so they
    // match the tile's own rectangle and its vertex coordinates.
    rcVcopy(params.bmin, pm.bmin);
    rcVcopy(params.bmax, pm.bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    // On success the buffer belongs to the caller, who must give it to a mesh or release it with
    // dtFree.
    if (!dtCreateNavMeshData(&params, tileData, tileDataSize))
        return fail("creating the Detour tile failed: " + std::to_string(pm.nverts) +
                    " vertices (the limit is 65535): lower tileSize");
    return true;
}

// Replaces the tile at (tx, tz) with a freshly built one.
bool RebuildTile(NavMeshData& data, const NavBuildInput& input, int tx, int tz, std::string* error) {
    // The old tile has to go first, as Detour refuses to add a tile at an occupied place. The null
    // outputs are fine because tiles are added with DT_TILE_FREE_DATA, so the mesh frees the data
    // itself.
    if (const dtTileRef old = data.mesh->getTileRefAt(tx, tz, 0)) data.mesh->removeTile(old, nullptr, nullptr);
    unsigned char* tile = nullptr;
    int size = 0;
    if (!BuildTile(input, data, tx, tz, &tile, &size, error)) return false;
    // An empty tile is left out of the mesh; the place just stays vacant.
    if (!tile) return true;
    if (dtStatusFailed(data.mesh->addTile(tile, size, DT_TILE_FREE_DATA, 0, nullptr))) {
        dtFree(tile);  // a mesh that did not take the tile does not own its data
        *error = "adding tile (" + std::to_string(tx) + ", " + std::to_string(tz) + ") to the Detour mesh failed";
        return false;
    }
    return true;
}

int CountPolygons(const dtNavMesh& mesh) {
    int count = 0;
    // Walks all slots, not just the tiles in use; a free slot has no header and is passed over.
    for (int i = 0; i < mesh.getMaxTiles(); ++i)
        if (const dtMeshTile* tile = mesh.getTile(i); tile && tile->header) count += tile->header->polyCount;
    return count;
}

// Rebuilds the tiles whose input changed; returns how many it rebuilt, or -1 on failure.
int RebuildChangedTiles(NavMeshData& data, const NavBuildInput& input, bool all, std::string* error) {
    int rebuilt = 0;
    for (int tz = 0; tz < data.tilesZ; ++tz)
        for (int tx = 0; tx < data.tilesX; ++tx) {
            // Row by row, x fastest: with 4 tiles along x, tile (1, 2) is entry 9. Taken by
            // reference so that the new hash can be stored below.
            uint64_t& seen = data.tileHashes[static_cast<size_t>(tz) * data.tilesX + tx];
            const uint64_t now = TileHash(data, input, tx, tz);
            if (!all && now == seen) continue;
            if (!RebuildTile(data, input, tx, tz, error)) return -1;
            // Stored only once the tile is in place. Stored earlier, the hash would make the next
            // update skip a tile whose build had failed.
            seen = now;
            ++rebuilt;
        }
    data.polygonCount = CountPolygons(*data.mesh);
    data.lastTilesRebuilt = rebuilt;
    return rebuilt;
}

}  // namespace

// BuildNavMesh does not call this, yet it divides by cellSize and cellHeight, so settings need to
// pass here first. The finite tests are there because infinity would satisfy a plain `> 0`.
void ValidateBuildSettings(const NavMeshBuildSettings& s) {
    auto positive = [](float v) { return std::isfinite(v) && v > 0.0f; };
    auto notNegative = [](float v) { return std::isfinite(v) && v >= 0.0f; };
    Require(positive(s.cellSize), "cellSize", "must be > 0");
    Require(positive(s.cellHeight), "cellHeight", "must be > 0");
    Require(notNegative(s.agentRadius), "agentRadius", "must be >= 0");
    Require(positive(s.agentHeight), "agentHeight", "must be > 0");
    Require(notNegative(s.agentMaxClimb), "agentMaxClimb", "must be >= 0");
    // 90 is excluded because its cosine is 0, which would let vertical walls count as walkable. 0
    // is allowed and accepts only level faces.
    Require(std::isfinite(s.agentMaxSlope) && s.agentMaxSlope >= 0.0f && s.agentMaxSlope < 90.0f, "agentMaxSlope",
            "must be in [0, 90)");
    Require(notNegative(s.minRegionSize), "minRegionSize", "must be >= 0");
    Require(notNegative(s.maxEdgeLength), "maxEdgeLength", "must be >= 0");
    Require(notNegative(s.maxEdgeError), "maxEdgeError", "must be >= 0");
    Require(positive(s.searchExtents.x) && positive(s.searchExtents.y) && positive(s.searchExtents.z), "searchExtents",
            "must be > 0 on every axis");
    Require(notNegative(s.maxDestinationOffset), "maxDestinationOffset", "must be >= 0");
    Require(s.tileSize >= 16 && s.tileSize <= 1024, "tileSize", "must be in [16, 1024] cells");
}

// Null has two meanings, told apart by `error`: empty when there is nothing to walk on, filled
// when the build failed.
std::unique_ptr<NavMeshData> BuildNavMesh(const NavBuildInput& input, const NavMeshBuildSettings& s,
                                          std::string* error) {
    error->clear();
    if (!input.hasWalkable()) return nullptr;
    auto fail = [&](const std::string& what) -> std::unique_ptr<NavMeshData> {
        *error = what;
        return nullptr;
    };

    auto data = std::make_unique<NavMeshData>();
    data->settings = s;
    data->walkableHash = WalkableHash(input, s);

    // Bounds of the walkable geometry, with head room above for the spans to be standable.
    glm::vec3 lo(INFINITY), hi(-INFINITY);
    // Goes through the indices rather than the vertices, so vertices that no triangle uses cannot
    // stretch the grid.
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
    // A margin of one cell on each side keeps geometry from lying exactly on the grid's edge.
    lo -= glm::vec3(s.cellSize, s.cellHeight, s.cellSize);
    hi += glm::vec3(s.cellSize, s.cellHeight, s.cellSize);
    // Recast stores span heights in a limited number of bits, 8191 cells at most. With cells of
    // 0.2 m that is about 1638 m, including the head room and margins.
    if ((hi.y - lo.y) / s.cellHeight >= RC_SPAN_MAX_HEIGHT)
        return fail("the walkable geometry spans " + std::to_string(hi.y - lo.y) + " m in height, more than " +
                    std::to_string(RC_SPAN_MAX_HEIGHT) + " cells of " + std::to_string(s.cellHeight) +
                    " m: raise cellHeight");
    data->gridMin = lo;
    data->gridMax = hi;
    const rcConfig base = BaseConfig(s);
    // TileRect and TileHash read these two, so they must be set before any tile is built.
    data->tileCells = base.tileSize;
    data->borderCells = base.borderSize;
    const float tileWorld = base.tileSize * s.cellSize;
    // Partly filled tiles count whole: 100 m over tiles of 16 m is 6.25, so 7. The counts stay
    // double until the limit is checked, since a huge area could overflow an int.
    const double tilesX = std::ceil((hi.x - lo.x) / tileWorld), tilesZ = std::ceil((hi.z - lo.z) / tileWorld);
    if (tilesX * tilesZ > (1 << kMaxTileBits))
        return fail("the walkable area (" + std::to_string(hi.x - lo.x) + " x " + std::to_string(hi.z - lo.z) +
                    " m) needs " + std::to_string(static_cast<long long>(tilesX * tilesZ)) + " tiles of " +
                    std::to_string(tileWorld) + " m; the limit is " + std::to_string(1 << kMaxTileBits) +
                    ": raise cellSize or tileSize");
    data->tilesX = static_cast<int>(tilesX);
    data->tilesZ = static_cast<int>(tilesZ);
    data->tileHashes.assign(static_cast<size_t>(data->tilesX) * data->tilesZ, 0);

    // The tile count is rounded up to a power of two: 7 x 5 = 35 tiles become 64, which takes 6
    // bits. A single tile takes 0 bits.
    const int tileBits = std::min(static_cast<int>(dtIlog2(dtNextPow2(static_cast<unsigned>(data->tilesX * data->tilesZ)))),
                                  kMaxTileBits);
    // Tiles and polygons share 22 bits, as Detour's init requires at least 10 of the 32 for its
    // salt. 6 tile bits leave 16, or 65536 polygons per tile; the full 14 leave 8, or 256.
    const int polyBits = 22 - tileBits;
    data->maxPolysPerTile = 1 << polyBits;
    dtNavMeshParams params{};
    // The same corner as gridMin, so Detour's tile coordinates agree with TileRect.
    rcVcopy(params.orig, &lo.x);
    params.tileWidth = tileWorld;
    params.tileHeight = tileWorld;
    params.maxTiles = 1 << tileBits;
    params.maxPolys = data->maxPolysPerTile;
    data->mesh = dtAllocNavMesh();
    if (!data->mesh || dtStatusFailed(data->mesh->init(&params))) return fail("initialising the Detour mesh failed");
    data->query = dtAllocNavMeshQuery();
    // 4096 is the size of the search node pool. A path search that runs out of nodes ends with a
    // partial path.
    if (!data->query || dtStatusFailed(data->query->init(data->mesh, 4096)))
        return fail("initialising the Detour query failed");
    data->filter.setIncludeFlags(NavMeshData::kWalkableFlag);
    data->filter.setExcludeFlags(0);

    // Passes true because the stored hashes are still placeholder zeros. On failure `error` has
    // already been set by the tile that failed.
    if (RebuildChangedTiles(*data, input, true, error) < 0) return nullptr;
    if (data->polygonCount == 0) return nullptr;  // everything was too small or cut away
    data->surface.Build(input, s.agentMaxSlope);
    return data;
}

// Changes the mesh in place and returns true even if no tile needed a rebuild. False with an empty
// `error` means that the walkable input or settings differ, or that no polygon is left; false with
// a message means that a tile failed.
bool UpdateNavMesh(NavMeshData& data, const NavBuildInput& input, const NavMeshBuildSettings& settings,
                   std::string* error) {
    error->clear();
    // Checked before anything is touched, because other walkable geometry could need other bounds
    // and another tile count, which only BuildNavMesh sets up.
    if (!input.hasWalkable() || WalkableHash(input, settings) != data.walkableHash) return false;
    return RebuildChangedTiles(data, input, false, error) >= 0 && data.polygonCount > 0;
}

}  // namespace engine
