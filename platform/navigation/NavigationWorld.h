#pragma once
// The scene's navigation mesh and the queries on it: `scene.System<NavigationWorld>()`.
//
// Sources. The mesh is built from walkable geometry with obstacles cut out. Sources come two
// ways, and a build uses both:
//   - components: NavMeshWalkable (ground) and NavMeshObstacle (buildings, props) register
//     themselves while they are active and enabled; their world pose is read at build time;
//   - the explicit API below (AddWalkableBox, AddObstacleBox, ...), in world space.
// Obstacles are cut out of the walkable area wherever they overlap the head room of an agent
// standing there, and the cut (like the mesh border) is widened by the agent radius, so the
// mesh is where an agent's centre may go.
//
// When it is built. Any change of the sources (adding, removing, a component enabled or
// disabled, a walkable or carving obstacle that moved) marks the mesh out of date. It is rebuilt
// at the end of the frame (so a scene's mesh is ready after its first frame, and a building
// raised during a frame is cut out before the next), or earlier by the first query that needs
// it, so a query always sees the current sources. Moves are noticed at the end of the frame.
// Build() takes the cost at a chosen moment (e.g. right after building the scene). The mesh is
// made of square tiles: when only obstacles changed, just the tiles they reach into are rebuilt
// (a building appearing on a 30 x 40 m platform costs a few milliseconds, not a whole build).
// A rebuild invalidates old paths: agents notice (buildCount) and re-plan from where they stand.
// Changing a component's shape fields after it registered needs MarkDirty().
//
// Without a mesh (no walkable source, or a build that failed): FindPath returns an invalid
// path, SamplePosition and Raycast find nothing, and MoveAlongSurface returns the desired point
// unchanged (moves are not restricted where there is no navigation).
//
// Heights. Results lie on the registered walkable surface itself (the exact triangle height,
// not the voxel approximation), so an object moved along the surface stands on the ground.
//
// Everything runs on the main thread; no query keeps state between calls.
//
// Typical use, in a scene builder and in game code:
//     ground.AddComponent<NavMeshWalkable>(glm::vec3(10, 0.25f, 15));    // the platform's slab
//     building.AddComponent<NavMeshObstacle>(glm::vec3(2, 1.5f, 2));     // cut out, widened
//     auto& agent = characterRoot.AddComponent<NavMeshAgent>();
//     agent.SetDestination(spot);                                        // walks there
//     agent.Move(direction * speed * Time::deltaTime());                 // steering, kept on the ground
//     scene.System<NavigationWorld>().MoveAlongSurface(from, to);        // the same for any object
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavigationTypes.h"

namespace engine {

class NavMeshWalkable;
class NavMeshObstacle;
struct NavMeshData;  // the built Detour mesh and its query object (NavMeshData.h, internal)

class NavigationWorld : public SceneSystem {
public:
    explicit NavigationWorld(Scene& scene);
    ~NavigationWorld() override;

    // Voxelisation settings; changing them marks the mesh out of date. A bad value (a size not
    // positive, a slope outside 0..90, ...) throws std::invalid_argument naming the field, and
    // the settings stay as they were.
    const NavMeshBuildSettings& settings() const { return settings_; }
    void SetSettings(const NavMeshBuildSettings& settings);

    // --- explicit sources (world space). Bad input (a negative extent, an index out of range,
    //     a triangle count that is not whole) throws std::invalid_argument. --------------------
    // A solid box whose upward faces are walkable (e.g. a platform's ground slab).
    NavSourceId AddWalkableBox(const glm::vec3& center, const glm::vec3& halfExtents,
                               const glm::quat& rotation = glm::quat(1, 0, 0, 0));
    // Triangles `indices` (three per triangle) into `vertices`; faces tilted less than the
    // max slope (either winding) are walkable.
    NavSourceId AddWalkableTriangles(const std::vector<glm::vec3>& vertices, const std::vector<int>& indices);
    NavSourceId AddObstacleBox(const glm::vec3& center, const glm::vec3& halfExtents,
                               const glm::quat& rotation = glm::quat(1, 0, 0, 0));
    // An upright cylinder standing on `baseCenter`.
    NavSourceId AddObstacleCylinder(const glm::vec3& baseCenter, float radius, float height);
    // Removes an explicit source; false when `id` is unknown (already removed, or never added).
    bool RemoveSource(NavSourceId id);
    void ClearSources();  // every explicit source; components stay registered

    // --- building ------------------------------------------------------------------------
    // Builds the mesh from the current sources now. Returns false when something went wrong,
    // with the reason in lastBuildError() (also printed to stderr): either the mesh could not be
    // built (the world then has no mesh) or a component's shape was bad (a negative extent; that
    // component is left out, naming its object, and the rest is built). Having no walkable
    // source is not a failure: the world just has no mesh.
    // Only obstacles changed since the last build: just the tiles they reach into are rebuilt,
    // unless `fromScratch`.
    bool Build(bool fromScratch = false);
    bool hasMesh() const;
    bool upToDate() const { return !dirty_; }
    // Goes up with every build; agents compare it to know their path is stale.
    uint32_t buildCount() const { return buildCount_; }
    const std::string& lastBuildError() const { return lastBuildError_; }
    double lastBuildMilliseconds() const { return lastBuildMs_; }
    int polygonCount();
    int tileCount() const;
    // How many tiles the last build made: all of them, or after an obstacle-only change just
    // those the changed obstacles reach into.
    int lastTilesRebuilt() const;
    // Marks the mesh out of date (the next query rebuilds it).
    void MarkDirty() { dirty_ = true; }

    // --- queries (each rebuilds first when the mesh is out of date) -----------------------
    // The shortest path from `from` to `to` as straight corners. `from` must lie within
    // searchExtents of the mesh; `to` within maxDestinationOffset (it is moved to the nearest
    // mesh point). An unreachable `to` gives a Partial path to the nearest reachable point.
    NavPath FindPath(const glm::vec3& from, const glm::vec3& to);
    // The nearest mesh point within `maxDistance` of `point`; false (and `result` untouched)
    // when there is none.
    bool SamplePosition(const glm::vec3& point, float maxDistance, NavMeshHit* result);
    // Moves from `from` toward `desiredTo` over the mesh and returns where it gets: it stops at
    // the mesh border and at obstacles and slides along them (the part of the move along the
    // wall is kept). `from` is first placed on the mesh (nearest point within searchExtents).
    // The result's height is the walkable surface's. Without a mesh, or when `from` is not near
    // it, returns `desiredTo` unchanged.
    glm::vec3 MoveAlongSurface(const glm::vec3& from, const glm::vec3& desiredTo);
    // Walks the mesh surface in a straight line from `from` toward `to`; true when a border or
    // obstacle is in the way, with `hit->position` the point where it stops.
    bool Raycast(const glm::vec3& from, const glm::vec3& to, NavMeshHit* hit);

    // The internal mesh for the agent's path following (null without a mesh). Rebuilds first
    // when out of date. Not for game code.
    NavMeshData* meshData();
    // The exact walkable-surface height at (x, z) nearest to `nearY`, if a walkable face lies
    // there within the agent's climb; otherwise `fallbackY`.
    float SurfaceHeight(float x, float z, float nearY, float fallbackY) const;

    // --- component registration (called by the components; not for game code) -------------
    void Register(NavMeshWalkable& walkable);
    void Unregister(NavMeshWalkable& walkable);
    void Register(NavMeshObstacle& obstacle);
    void Unregister(NavMeshObstacle& obstacle);

    // At the end of each frame: notices walkables and carving obstacles that moved, and
    // rebuilds the mesh when it is out of date.
    void EndOfFrame() override;

private:
    struct Source;
    void EnsureUpToDate();
    void MarkMovedSources();

    Scene& scene_;
    NavMeshBuildSettings settings_;
    std::vector<Source> sources_;
    NavSourceId nextSourceId_ = 1;
    std::vector<Ref<NavMeshWalkable>> walkables_;
    std::vector<Ref<NavMeshObstacle>> obstacles_;
    // Each registered component's pose when the last build read it: the change count says
    // whether to look, the matrix whether it really moved (setting the same pose is no move).
    struct SeenPose {
        uint32_t changeCount = 0;
        glm::mat4 toWorld{1.0f};
    };
    static SeenPose PoseOf(const Component& c);
    static bool Moved(const Component& c, SeenPose& seen);
    std::vector<SeenPose> walkablePoses_;
    std::vector<SeenPose> obstaclePoses_;
    std::unique_ptr<NavMeshData> mesh_;
    bool dirty_ = true;
    uint32_t buildCount_ = 0;
    std::string lastBuildError_;
    double lastBuildMs_ = 0.0;
};

}  // namespace engine
