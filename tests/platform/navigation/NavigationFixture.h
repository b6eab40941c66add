#pragma once
// A 20 x 30 m ground slab (top at y = 0, x in [-10, 10], z in [-15, 15]) with helpers for
// obstacles and agents, on the headless engine fixture.
#include <glm/glm.hpp>

#include "platform/core/GameObject.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavMeshWalkable.h"
#include "platform/navigation/NavigationWorld.h"
#include "support/EngineFixture.h"

namespace navtest {

constexpr float kHalfWidth = 10.0f;  // x
constexpr float kHalfDepth = 15.0f;  // z

class NavigationFixture : public testing_support::EngineFixture {
protected:
    engine::NavigationWorld& nav() { return scene().System<engine::NavigationWorld>(); }

    engine::GameObject& AddGround() {
        engine::GameObject& ground = scene().CreateObject("Ground");
        ground.transform().SetPosition(glm::vec3(0.0f, -0.25f, 0.0f));
        ground.AddComponent<engine::NavMeshWalkable>(glm::vec3(kHalfWidth, 0.25f, kHalfDepth));
        return ground;
    }

    // A box obstacle standing on the ground, `half` its half size on x and z, 3 m tall.
    engine::GameObject& AddObstacle(const glm::vec3& center, float halfX, float halfZ) {
        engine::GameObject& box = scene().CreateObject("Obstacle");
        box.transform().SetPosition(glm::vec3(center.x, 1.5f, center.z));
        box.AddComponent<engine::NavMeshObstacle>(glm::vec3(halfX, 1.5f, halfZ));
        return box;
    }

    engine::NavMeshAgent& AddAgent(const glm::vec3& position) {
        engine::GameObject& object = scene().CreateObject("Agent");
        object.transform().SetPosition(position);
        return object.AddComponent<engine::NavMeshAgent>();
    }
};

// True when the segment a-b passes through the box center ± half on x and z (sampled finely).
inline bool SegmentCrossesBox(const glm::vec3& a, const glm::vec3& b, const glm::vec3& center, float halfX, float halfZ) {
    for (int i = 0; i <= 200; ++i) {
        const glm::vec3 p = glm::mix(a, b, i / 200.0f);
        if (std::abs(p.x - center.x) < halfX && std::abs(p.z - center.z) < halfZ) return true;
    }
    return false;
}

inline bool InsideBox(const glm::vec3& p, const glm::vec3& center, float halfX, float halfZ) {
    return std::abs(p.x - center.x) < halfX && std::abs(p.z - center.z) < halfZ;
}

}  // namespace navtest
