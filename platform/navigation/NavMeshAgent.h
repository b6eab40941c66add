#pragma once
// Walks its object over the scene's navigation mesh toward a destination.
//
// Every frame, in Update, the agent re-reads its object's world position. Then:
//   - stopped (`isStopped`) or without a path: it does nothing else. Its velocity is zero and
//     it follows the transform wherever game code puts it (no snapping back).
//   - walking: it speeds up by `acceleration` (m/s²) up to `speed` (m/s), follows the straight
//     corners of its path, brakes so that it comes to rest exactly `stoppingDistance` (measured
//     along the path) before the destination, and writes its object's world position. With
//     `updateRotation` it also turns its object about the world up axis toward the direction it
//     moves, at most `angularSpeed` degrees per second. If game code moved the object since the
//     agent's last write, or the mesh was rebuilt, it re-plans from where the object stands.
// Arrival: remainingDistance <= stoppingDistance, velocity zero. The path is kept (hasPath stays
// true, like the destination) until ResetPath; an agent moved away from its destination while
// not stopped walks back to it.
//
// Without a mesh (or far from it) SetDestination returns false and the agent has no path.
// A destination off the mesh but within maxDestinationOffset is moved to the nearest mesh
// point (so the walk ends there); farther, SetDestination returns false. An unreachable
// destination gives a Partial path that ends at the reachable point nearest to it.
//
// Values: `acceleration` <= 0 means speed changes at once. A negative or not-finite `speed`,
// `angularSpeed` or `stoppingDistance` counts as 0, and the agent says so on stderr (once,
// naming its object) so the bad setting is found.
// Everything runs on the main thread; the agent's state is read by game code in any phase.
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/navigation/NavigationTypes.h"

namespace engine {

class NavigationWorld;
class AgentCorridor;  // the agent's Detour path corridor (internal)

class NavMeshAgent : public Component {
public:
    NavMeshAgent();
    ~NavMeshAgent() override;

    float speed = 3.5f;             // top speed, m/s
    float acceleration = 8.0f;      // m/s², used to speed up and to brake
    float angularSpeed = 360.0f;    // turning speed, degrees/s
    float stoppingDistance = 0.0f;  // comes to rest this far (along the path) before the destination
    bool updateRotation = true;     // turn the object toward the movement direction
    // While true the agent holds still (velocity zero) and follows its transform; the path and
    // destination are kept, and clearing it walks on from wherever the object now stands.
    bool isStopped = false;

    // Plans a path from the object's position to `target` and starts walking it (unless
    // stopped). Setting the same destination again (as a walk that re-aims every frame does)
    // keeps the path and the current speed. False, with no path, when no path can be found.
    bool SetDestination(const glm::vec3& target);
    // Drops the path: the agent stands (velocity zero) until the next SetDestination.
    void ResetPath();
    // Puts the object at the mesh point nearest to `position` (within the search extents) and
    // re-plans to the destination from there. False, and nothing moves, when no mesh is near.
    bool Warp(const glm::vec3& position);
    // Character-controller move: moves the object by `offset` along the mesh surface (stops at
    // the border and at obstacles, slides along them; the height follows the ground). Without
    // a mesh it moves by `offset` unchanged. A walking agent re-plans from the new position.
    void Move(const glm::vec3& offset);

    const glm::vec3& destination() const { return destination_; }
    // World velocity of the last frame's move (zero while stopped, arrived or without a path).
    const glm::vec3& velocity() const { return velocity_; }
    // Distance along the path from the object to the end of the path (0 without a path).
    float remainingDistance() const { return remainingDistance_; }
    bool hasPath() const { return hasPath_; }
    bool pathPending() const { return false; }  // paths are planned at once
    NavPathStatus pathStatus() const { return pathStatus_; }
    // The straight corners still ahead, the object's position first (empty without a path).
    std::vector<glm::vec3> pathCorners() const;
    // The corner the agent is heading for (its position without a path).
    glm::vec3 steeringTarget() const;

    // Update: walks the path as described at the top of this file.
    void Update() override;
    void OnDisable() override;  // velocity drops to zero; the path is kept

private:
    NavigationWorld& world() const;
    bool Plan(const glm::vec3& from);
    void Walk(float dt);
    void WriteTransform(const glm::vec3& position);
    void TurnToward(const glm::vec3& direction, float dt);
    void RefreshRemainingDistance();
    bool MovedSinceLastWrite() const;
    void ReportBadValues();

    std::unique_ptr<AgentCorridor> corridor_;
    glm::vec3 destination_{0.0f};
    glm::vec3 velocity_{0.0f};
    float currentSpeed_ = 0.0f;
    float remainingDistance_ = 0.0f;
    bool hasPath_ = false;
    NavPathStatus pathStatus_ = NavPathStatus::Invalid;
    uint32_t planBuild_ = 0;        // world build the path belongs to
    glm::vec3 lastWritten_{0.0f};   // where the agent last put its object
    uint32_t lastWrittenChange_ = 0;
    bool wroteOnce_ = false;
    bool reportedBadValues_ = false;
};

}  // namespace engine
