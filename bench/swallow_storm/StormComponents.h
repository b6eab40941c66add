#pragma once
// The workload's game code: what the hole mode would do, on our components.
//
// - SwallowBox (on each box): while it has pull steps left, FixedUpdate adds the pull toward
//   the hole as a continuous force; OnCollisionEnter with the "Ground"-tagged lower platform is
//   its landing: three item triggers appear around it and the box is destroyed.
// - StormDirector (one): every frame's Update moves the hole, rewrites the ground's rim, releases
//   the kinematic boxes over the hole and removes boxes that fell past the kill plane.
#include <chrono>
#include <cstdio>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "StormLayout.h"

namespace engine {
class MeshCollider;
class Rigidbody;
}  // namespace engine

namespace storm {

// Shared run state; owned by main, outlives the scene.
struct StormState {
    int frame = 0;              // the frame being run (set by the loop before each frame)
    double hx = 0.0, hz = 0.0;  // hole centre last set by the director
    int released = 0, landings = 0, lost = 0, triggers = 0;
    long fallFrames = 0;
    double meshSeconds = 0.0;
    bool rebuildMesh = false;   // hand the ground a new mesh every frame instead of refitting
    FILE* trace = nullptr;      // one line per landing: box release_frame landing_frame
};

class SwallowBox : public engine::Component {
public:
    SwallowBox(StormState& state, int index) : state_(state), index_(index) {}

    bool released() const { return releaseFrame_ >= 0; }
    // Makes the box dynamic with its pull steps; called by the director.
    void Release(int frame);

    void Awake() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    StormState& state_;
    int index_;
    int releaseFrame_ = -1;
    int pullLeft_ = 0;
    bool landed_ = false;
    engine::Rigidbody* body_ = nullptr;  // own component, same object: lives as long as this
};

class StormDirector : public engine::Component {
public:
    StormDirector(StormState& state, engine::MeshCollider& ground, std::vector<glm::vec3> vertices,
                  std::vector<uint32_t> indices, std::vector<engine::Ref<SwallowBox>> boxes);

    void Update() override;
    // Boxes still on the upper platform or falling, and of those the dynamic ones.
    int Remaining(int* dynamic) const;

private:
    StormState& state_;
    engine::Ref<engine::MeshCollider> ground_;
    std::vector<glm::vec3> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<engine::Ref<SwallowBox>> waiting_;  // kinematic, not yet released
    std::vector<engine::Ref<SwallowBox>> falling_;  // released; dropped once destroyed
};

}  // namespace storm
