#pragma once
// What the physics step hands to contact callbacks and what queries return.
//
// Everything here is a view for the current call only: the references and the contact span
// point into the physics world's per-step buffers and are invalid once the callback returns.
// Keep a Ref<Collider> or a copy of the values to hold on to them.
#include <glm/glm.hpp>
#include <span>

namespace engine {

class Collider;
class Rigidbody;
class GameObject;

// One point of a contact, seen from the object receiving the callback.
struct ContactPoint {
    glm::vec3 point{0.0f};   // world position, midway between the two surfaces
    glm::vec3 normal{0.0f};  // unit world normal, pointing from the other collider toward this one
    float separation = 0.0f; // distance between the surfaces; negative while they overlap
};

// A contact between two solid colliders, delivered to OnCollisionEnter/Stay/Exit. Every field
// describes the OTHER side, except `thisCollider`.
struct Collision {
    Collider& collider;          // the other collider
    GameObject& gameObject;      // the other collider's object (CompareTag("Ground") on it)
    Rigidbody* rigidbody;        // the other side's rigid body, or nullptr when it is static
    Collider& thisCollider;      // this side's collider (may sit on a child of the receiver)
    // Velocity of this side's body minus the other's, both taken before the step that found
    // the contact (the approach speed; zero for a static side).
    glm::vec3 relativeVelocity{0.0f};
    // The step's contact points; empty in OnCollisionExit.
    std::span<const ContactPoint> contacts;
};

// Whether a query reports trigger colliders.
enum class QueryTriggers { Ignore, Collide };

// The closest hit of a ray query.
struct RaycastHit {
    Collider* collider = nullptr;  // for the current call only
    Rigidbody* rigidbody = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

}  // namespace engine
