#include "platform/navigation/NavMeshData.h"

#include <algorithm>
#include <cmath>

namespace engine {

NavMeshData::~NavMeshData() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
}

dtPolyRef NavMeshData::FindNearest(const glm::vec3& point, const glm::vec3& halfExtents, glm::vec3* nearest) const {
    dtPolyRef ref = 0;
    float out[3] = {point.x, point.y, point.z};
    if (dtStatusFailed(query->findNearestPoly(&point.x, &halfExtents.x, &filter, &ref, out)) || ref == 0) return 0;
    if (nearest) *nearest = glm::vec3(out[0], out[1], out[2]);
    return ref;
}

dtPolyRef NavMeshData::FindDestination(const glm::vec3& point, glm::vec3* nearest) const {
    const float r = settings.maxDestinationOffset;
    glm::vec3 found;
    const dtPolyRef ref = FindNearest(point, glm::vec3(r, settings.searchExtents.y, r), &found);
    if (!ref) return 0;
    const glm::vec2 offset(found.x - point.x, found.z - point.z);
    if (glm::length(offset) > r) return 0;  // the search box's corners reach farther than r
    if (nearest) *nearest = found;
    return ref;
}

NavMeshData::PolyPath NavMeshData::PlanPolys(const glm::vec3& from, const glm::vec3& to) const {
    PolyPath path;
    const dtPolyRef startRef = FindNearest(from, settings.searchExtents, &path.start);
    if (!startRef) return path;
    const dtPolyRef endRef = FindDestination(to, &path.end);
    if (!endRef) return path;
    path.polys.resize(kMaxPathPolys);
    int count = 0;
    const dtStatus status = query->findPath(startRef, endRef, &path.start.x, &path.end.x, &filter,
                                            path.polys.data(), &count, kMaxPathPolys);
    if (dtStatusFailed(status) || count == 0) {
        path.polys.clear();
        return path;
    }
    path.polys.resize(count);
    const bool partial = path.polys.back() != endRef || (status & DT_PARTIAL_RESULT);
    if (partial) {
        // The end polygon cannot be reached. The search stopped in the polygon it judged nearest
        // by its edge midpoints; from the point of it nearest to the destination, slide along the
        // reachable ground toward the destination to end at the truly nearest point.
        const glm::vec3 destination = path.end;
        glm::vec3 closest = destination;
        query->closestPointOnPoly(path.polys.back(), &destination.x, &closest.x, nullptr);
        constexpr int kMaxVisited = 32;
        dtPolyRef visited[kMaxVisited];
        int visitedCount = 0;
        glm::vec3 slid = closest;
        if (dtStatusSucceed(query->moveAlongSurface(path.polys.back(), &closest.x, &destination.x, &filter, &slid.x,
                                                    visited, &visitedCount, kMaxVisited))) {
            std::vector<dtPolyRef> extended = path.polys;  // the corridor, carried on to where it slid
            for (int i = 1; i < visitedCount; ++i) {
                const auto again = std::find(extended.begin(), extended.end(), visited[i]);
                if (again != extended.end()) extended.erase(again + 1, extended.end());
                else extended.push_back(visited[i]);
            }
            if (static_cast<int>(extended.size()) <= kMaxPathPolys) {
                path.polys = std::move(extended);
                float h = slid.y;
                if (dtStatusSucceed(query->getPolyHeight(path.polys.back(), &slid.x, &h))) slid.y = h;
                closest = slid;
            }
        }
        path.end = closest;
    }
    path.status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
    return path;
}

std::vector<glm::vec3> NavMeshData::StraightPath(const PolyPath& path) const {
    std::vector<glm::vec3> corners;
    if (path.polys.empty()) return corners;
    std::vector<float> verts(kMaxPathPolys * 3);
    std::vector<unsigned char> flags(kMaxPathPolys);
    std::vector<dtPolyRef> refs(kMaxPathPolys);
    int count = 0;
    query->findStraightPath(&path.start.x, &path.end.x, path.polys.data(), static_cast<int>(path.polys.size()),
                            verts.data(), flags.data(), refs.data(), &count, kMaxPathPolys, 0);
    corners.reserve(count);
    for (int i = 0; i < count; ++i) corners.push_back(OnSurface(glm::vec3(verts[i * 3], verts[i * 3 + 1], verts[i * 3 + 2])));
    return corners;
}

std::optional<float> NavMeshData::SurfaceHeightNear(float x, float z, float nearY) const {
    // The mesh is within about a voxel of the faces; a step's worth of tolerance finds the face
    // it approximates and no other floor.
    return surface.HeightAt(x, z, nearY, settings.agentMaxClimb + 2.0f * settings.cellHeight);
}

glm::vec3 NavMeshData::OnSurface(const glm::vec3& p) const {
    if (const auto h = SurfaceHeightNear(p.x, p.z, p.y)) return glm::vec3(p.x, *h, p.z);
    return p;
}

}  // namespace engine
