/*
 * Gathers walkable geometry and obstacle footprints from sources added by id and from registered
 * components, and turns them into one navigation mesh. Edits change the lists and set dirty_ but
 * do not build; that happens in EndOfFrame or in the first query that passes through
 * EnsureUpToDate, so several edits can share one build. Build merges everything, tries to update
 * the present mesh and otherwise makes a new one. Path and point queries work on that mesh and
 * move their results onto the exact walkable surface.
 */
#include "platform/navigation/NavigationWorld.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <stdexcept>

#include "platform/core/GameObject.h"
#include "platform/navigation/NavBuildInput.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavMeshData.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavMeshWalkable.h"

namespace engine {

struct NavigationWorld::Source {
    NavSourceId id = 0;
    NavBuildInput geometry;
};

// Sums the legs between neighbouring corners: (0,0,0), (3,0,0), (3,0,4) gives 3 + 4 = 7. Fewer
// than two corners give 0.
float NavPath::Length() const {
    float total = 0.0f;
    for (size_t i = 1; i < corners.size(); ++i) total += glm::distance(corners[i - 1], corners[i]);
    return total;
}

NavigationWorld::NavigationWorld(Scene& scene) : SceneSystem(SystemPhase::Navigation), scene_(scene) {}
// Defaulted here because destroying the sources needs the full Source type, which is defined in
// this file.
NavigationWorld::~NavigationWorld() = default;

void NavigationWorld::SetSettings(const NavMeshBuildSettings& settings) {
    // Throws before anything is stored, so bad settings leave the old ones in force.
    ValidateBuildSettings(settings);
    settings_ = settings;
    dirty_ = true;
}

// --- explicit sources ------------------------------------------------------------------------

NavSourceId NavigationWorld::AddWalkableBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation) {
    navgeometry::CheckExtents(halfExtents, "AddWalkableBox");
    Source source;
    source.id = nextSourceId_++;
    // The pose matrix already carries the centre, so the local centre is zero; passing `center`
    // again would shift the box twice.
    navgeometry::AppendWalkableBox(navgeometry::PoseMatrix(center, rotation), glm::vec3(0.0f), halfExtents,
                                   source.geometry);
    sources_.push_back(std::move(source));
    dirty_ = true;
    return sources_.back().id;
}

NavSourceId NavigationWorld::AddWalkableTriangles(const std::vector<glm::vec3>& vertices, const std::vector<int>& indices) {
    navgeometry::CheckTriangles(vertices, indices, "AddWalkableTriangles");
    Source source;
    source.id = nextSourceId_++;
    source.geometry.vertices = vertices;
    source.geometry.indices = indices;
    sources_.push_back(std::move(source));
    dirty_ = true;
    return sources_.back().id;
}

NavSourceId NavigationWorld::AddObstacleBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation) {
    navgeometry::CheckExtents(halfExtents, "AddObstacleBox");
    Source source;
    source.id = nextSourceId_++;
    source.geometry.obstacles.push_back(
        navgeometry::BoxFootprint(navgeometry::PoseMatrix(center, rotation), glm::vec3(0.0f), halfExtents));
    sources_.push_back(std::move(source));
    dirty_ = true;
    return sources_.back().id;
}

NavSourceId NavigationWorld::AddObstacleCylinder(const glm::vec3& baseCenter, float radius, float height) {
    navgeometry::CheckExtents(glm::vec3(radius, height, radius), "AddObstacleCylinder");
    Source source;
    source.id = nextSourceId_++;
    source.geometry.obstacles.push_back(navgeometry::CylinderFootprint(baseCenter, radius, height));
    sources_.push_back(std::move(source));
    dirty_ = true;
    return sources_.back().id;
}

// An unknown id leaves dirty_ alone, so it costs no rebuild.
bool NavigationWorld::RemoveSource(NavSourceId id) {
    const auto it = std::find_if(sources_.begin(), sources_.end(), [id](const Source& s) { return s.id == id; });
    if (it == sources_.end()) return false;
    sources_.erase(it);
    dirty_ = true;
    return true;
}

void NavigationWorld::ClearSources() {
    if (sources_.empty()) return;
    sources_.clear();
    dirty_ = true;
}

// --- component registration ------------------------------------------------------------------

namespace {
// One entry per component: registering twice must not put its geometry into the build twice.
template <class T>
void AddUnique(std::vector<Ref<T>>& list, T& item) {
    if (std::find(list.begin(), list.end(), Ref<T>(item)) == list.end()) list.emplace_back(item);
}
template <class T>
void RemoveItem(std::vector<Ref<T>>& list, T& item) {
    list.erase(std::remove(list.begin(), list.end(), Ref<T>(item)), list.end());
}
}  // namespace

void NavigationWorld::Register(NavMeshWalkable& walkable) {
    AddUnique(walkables_, walkable);
    dirty_ = true;
}
void NavigationWorld::Unregister(NavMeshWalkable& walkable) {
    RemoveItem(walkables_, walkable);
    dirty_ = true;
}
void NavigationWorld::Register(NavMeshObstacle& obstacle) {
    AddUnique(obstacles_, obstacle);
    dirty_ = true;
}
void NavigationWorld::Unregister(NavMeshObstacle& obstacle) {
    RemoveItem(obstacles_, obstacle);
    dirty_ = true;
}

void NavigationWorld::EndOfFrame() {
    // Registering or leaving already marked the mesh; otherwise the lists are those the last
    // build saw, entry for entry.
    if (!dirty_) MarkMovedSources();
    // With no mesh, source or walkable the build is skipped and dirty_ stays set, since registered
    // obstacles alone have nothing to cut. An existing mesh is still rebuilt after its last
    // walkable left, so that it does not outlive its ground.
    if (dirty_ && (mesh_ || !sources_.empty() || !walkables_.empty())) Build();
}

NavigationWorld::SeenPose NavigationWorld::PoseOf(const Component& c) {
    return SeenPose{c.transform().changeCount(), c.transform().localToWorldMatrix()};
}

// Compares the change counter first and the matrices only if it differs. `seen.toWorld` is left as
// the last build saw it, so an object moved away and back before the check does not count as
// moved. After a real move, Build records the new pose.
bool NavigationWorld::Moved(const Component& c, SeenPose& seen) {
    if (c.transform().changeCount() == seen.changeCount) return false;
    const SeenPose now = PoseOf(c);
    const bool moved = now.toWorld != seen.toWorld;
    seen.changeCount = now.changeCount;  // the same pose set again: no need to compare next time
    return moved;
}

// Pairs components and poses by index, so it must not run while dirty_ is set: Unregister shifts
// later components down but leaves the pose lists as they were.
void NavigationWorld::MarkMovedSources() {
    for (size_t i = 0; i < walkables_.size(); ++i)
        if (NavMeshWalkable* w = walkables_[i].get(); w && Moved(*w, walkablePoses_[i])) dirty_ = true;
    // carveWhenMoved is tested before Moved, so a non-carving obstacle keeps the pose of the last
    // build, and switching the flag on later still detects an earlier move.
    for (size_t i = 0; i < obstacles_.size(); ++i)
        if (NavMeshObstacle* o = obstacles_[i].get(); o && o->carveWhenMoved && Moved(*o, obstaclePoses_[i]))
            dirty_ = true;
}

// --- building --------------------------------------------------------------------------------

bool NavigationWorld::Build(bool fromScratch) {
    const auto started = std::chrono::steady_clock::now();
    std::string problems;  // components left out of this build

    NavBuildInput input;
    for (const Source& s : sources_) input.Append(s.geometry);
    // Components: drop entries whose object is gone, remember each pose the build saw. A
    // component with a bad shape is left out (and named) rather than failing the whole mesh.
    std::erase_if(walkables_, [](const Ref<NavMeshWalkable>& r) { return !r; });
    std::erase_if(obstacles_, [](const Ref<NavMeshObstacle>& r) { return !r; });
    // Refilled below with one pose per surviving component, in list order, which is what
    // MarkMovedSources relies on.
    walkablePoses_.clear();
    obstaclePoses_.clear();
    auto leftOut = [&](const Component& c, const std::exception& e) {
        problems += (problems.empty() ? "" : "; ") + std::string("object '") + c.gameObject().name +
                    "' left out: " + e.what();
    };
    for (const auto& ref : walkables_) {
        NavBuildInput one;
        try {
            ref->AppendWorldGeometry(one);
            input.Append(one);
        } catch (const std::invalid_argument& e) {
            leftOut(*ref, e);
        }
        // Recorded even for a component that was left out: skipping it would misalign the later
        // indices, and a later move then gives the component another try.
        walkablePoses_.push_back(PoseOf(*ref));
    }
    for (const auto& ref : obstacles_) {
        try {
            input.obstacles.push_back(ref->WorldFootprint());
        } catch (const std::invalid_argument& e) {
            leftOut(*ref, e);
        }
        obstaclePoses_.push_back(PoseOf(*ref));
    }

    // Only obstacles changed: rebuild just the tiles they touch; otherwise the whole mesh.
    std::string error;
    // The update is tried only when a mesh exists and no full build was asked for; if it returns
    // false, the mesh is replaced, possibly by null when nothing is walkable.
    if (fromScratch || !mesh_ || !UpdateNavMesh(*mesh_, input, settings_, &error)) mesh_ = BuildNavMesh(input, settings_, &error);
    // Cleared even after a failure, so the same bad input is not rebuilt on each frame or query;
    // the next change tries again.
    dirty_ = false;
    ++buildCount_;
    lastBuildError_ = problems;
    if (!error.empty()) lastBuildError_ += (problems.empty() ? "" : "; ") + error;
    lastBuildMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    if (!error.empty())
        std::fprintf(stderr, "navigation: scene '%s': the navigation mesh was not built: %s\n", scene_.name().c_str(),
                     error.c_str());
    if (!problems.empty())
        std::fprintf(stderr, "navigation: scene '%s': %s\n", scene_.name().c_str(), problems.c_str());
    // False also when a mesh was made but a component was left out; true with no mesh if there was
    // simply nothing walkable.
    return lastBuildError_.empty();
}

// Moved components are looked for in EndOfFrame, not here, so a query made right after a move can
// still answer from the old pose.
void NavigationWorld::EnsureUpToDate() {
    if (dirty_) Build();
}

bool NavigationWorld::hasMesh() const { return mesh_ != nullptr; }

// Counts grid tiles, 3 by 4 giving 12, as of the last build; unlike polygonCount it does not
// trigger one.
int NavigationWorld::tileCount() const { return mesh_ ? mesh_->tilesX * mesh_->tilesZ : 0; }
int NavigationWorld::lastTilesRebuilt() const { return mesh_ ? mesh_->lastTilesRebuilt : 0; }

int NavigationWorld::polygonCount() {
    EnsureUpToDate();
    return mesh_ ? mesh_->polygonCount : 0;
}

// A later build may replace the mesh, so fetch this pointer anew rather than keep it.
NavMeshData* NavigationWorld::meshData() {
    EnsureUpToDate();
    return mesh_.get();
}

float NavigationWorld::SurfaceHeight(float x, float z, float nearY, float fallbackY) const {
    if (!mesh_) return fallbackY;
    return mesh_->SurfaceHeightNear(x, z, nearY).value_or(fallbackY);
}

// --- queries ---------------------------------------------------------------------------------

NavPath NavigationWorld::FindPath(const glm::vec3& from, const glm::vec3& to) {
    NavPath path;
    NavMeshData* data = meshData();
    if (!data) return path;
    const NavMeshData::PolyPath polys = data->PlanPolys(from, to);
    if (polys.status == NavPathStatus::Invalid) return path;
    path.corners = data->StraightPath(polys);
    // A corridor without corners is reported as Invalid, so a valid path has at least one corner.
    path.status = path.corners.empty() ? NavPathStatus::Invalid : polys.status;
    return path;
}

bool NavigationWorld::SamplePosition(const glm::vec3& point, float maxDistance, NavMeshHit* result) {
    NavMeshData* data = meshData();
    // Written as a negated comparison so that NaN is rejected along with negative distances.
    if (!data || !(maxDistance >= 0.0f)) return false;
    glm::vec3 nearest;
    if (!data->FindNearest(point, glm::vec3(maxDistance), &nearest)) return false;
    nearest = data->OnSurface(nearest);
    // Measured after the move onto the surface, so it matches the returned position. The search
    // box reaches past the radius: with maxDistance 1, an offset of (0.9, 0, 0.9) is inside the
    // box but about 1.27 away.
    const float distance = glm::distance(point, nearest);
    if (distance > maxDistance) return false;
    if (result) *result = NavMeshHit{nearest, distance, true};
    return true;
}

glm::vec3 NavigationWorld::MoveAlongSurface(const glm::vec3& from, const glm::vec3& desiredTo) {
    NavMeshData* data = meshData();
    // Without a mesh, or with none near `from`, the move is passed through unconstrained.
    if (!data) return desiredTo;
    glm::vec3 start;
    const dtPolyRef startRef = data->FindNearest(from, settings_.searchExtents, &start);
    if (!startRef) return desiredTo;
    constexpr int kMaxVisited = 64;
    dtPolyRef visited[kMaxVisited];
    int visitedCount = 0;
    glm::vec3 result = start;
    if (dtStatusFailed(data->query->moveAlongSurface(startRef, &start.x, &desiredTo.x, &data->filter, &result.x, visited,
                                                     &visitedCount, kMaxVisited)) ||
        visitedCount == 0)
        return data->OnSurface(start);
    float h = start.y;
    // Detour slides in the horizontal plane, so the height must be read from the last polygon
    // visited. OnSurface searches only near the given height: a level 1 m move on a 45 degree
    // slope would be off by 1, beyond the default tolerance of 0.4.
    if (dtStatusSucceed(data->query->getPolyHeight(visited[visitedCount - 1], &result.x, &h))) result.y = h;
    return data->OnSurface(result);
}

// True means a border of the mesh blocked the way. False covers a clear way, but also no mesh, no
// polygon near `from` and a failed call.
bool NavigationWorld::Raycast(const glm::vec3& from, const glm::vec3& to, NavMeshHit* hit) {
    NavMeshData* data = meshData();
    if (!data) return false;
    glm::vec3 start;
    const dtPolyRef startRef = data->FindNearest(from, settings_.searchExtents, &start);
    if (!startRef) return false;
    float t = 0.0f;
    glm::vec3 normal;
    dtPolyRef path[NavMeshData::kMaxPathPolys];
    int pathCount = 0;
    if (dtStatusFailed(data->query->raycast(startRef, &start.x, &to.x, &data->filter, &t, &normal.x, path, &pathCount,
                                            NavMeshData::kMaxPathPolys)))
        return false;
    if (t > 1.0f) return false;  // reached `to` unobstructed
    // `t` is the fraction of the way covered: 0.3 of a 10 m ray stops at 3 m. The height is only
    // interpolated here, so it is then taken from the last polygon crossed.
    glm::vec3 point = start + (to - start) * t;
    float h = point.y;
    if (pathCount > 0 && dtStatusSucceed(data->query->getPolyHeight(path[pathCount - 1], &point.x, &h))) point.y = h;
    point = data->OnSurface(point);
    // The distance runs from the caller's point, not from its projection onto the mesh.
    if (hit) *hit = NavMeshHit{point, glm::distance(from, point), true};
    return true;
}

}  // namespace engine
