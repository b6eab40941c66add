#pragma once
// A collider: the shape of a game object for the physics world (see PhysicsWorld.h).
//
// Which body it belongs to:
// - With a Rigidbody on its own object or on the nearest ancestor that has one, it is one of
//   that body's colliders: it moves with the body and its contacts count as the body's.
// - Without one it is static: it follows its Transform when game code moves it (synced before
//   each physics step) and never moves on its own.
// The attachment is worked out again whenever the collider is enabled, its shape changes, or a
// Rigidbody above it is added or removed; it takes effect before the next physics step.
//
// Shape and scale: each concrete collider gives its shape in its object's local units; the
// Transform's lossy scale (absolute values) is applied to it. Changing a field through its
// setter rebuilds the shape before the next step. A new scale (a squash and stretch sets one every
// frame) resizes box, sphere and capsule shapes in place: the body keeps its place in the world,
// and its contacts are found anew in the next step. A child collider's
// offset from its body is read when the body is (re)built; moving the child relative to its body
// later is not followed.
//
// Enabling: a collider takes part in physics while it is enabled and its object is active.
// Disabling or destroying it (or deactivating its object) drops its pairs at once, without an
// Exit event; enabling it again inside another collider reports a fresh Enter.
//
// Triggers (`isTrigger`) have no contact response: things pass through them, and the pairs they
// form report OnTriggerEnter/Stay/Exit instead of OnCollision*.
#include <cstdint>
#include <glm/glm.hpp>

#include "platform/core/Component.h"

class btCollisionShape;
class btCollisionObject;

namespace engine {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);

    // Offset of the shape's centre from the object's origin, in the object's local units.
    const glm::vec3& center() const { return center_; }
    void SetCenter(const glm::vec3& center);

    // Surface material. Bullet combines two surfaces by multiplying. For several solid colliders
    // on one rigid body, the first one's values apply to the whole body.
    float friction() const { return friction_; }
    void SetFriction(float friction);        // >= 0, default 0.5
    float restitution() const { return restitution_; }
    void SetRestitution(float restitution);  // 0..1, default 0

    // The enabled Rigidbody on this object or its nearest ancestor with one, or nullptr.
    Rigidbody* attachedRigidbody() const;

    // Register with / leave the scene's physics world. Derived colliders that override them must
    // call these.
    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider() = default;

    // Rebuilds the shape before the next physics step (call after changing a shape field).
    void MarkShapeDirty();

    // Builds a new Bullet shape for the given absolute lossy scale. The collider owns the result
    // (and `companion`, a shape the result depends on, if the builder sets one). The shape is
    // centred on the object's origin: `center` is applied by the world.
    virtual btCollisionShape* CreateShape(const glm::vec3& scale, btCollisionShape*& companion) = 0;
    // Whether the shape may move as part of a dynamic (non-kinematic) body.
    virtual bool supportsDynamicBody() const { return true; }
    // Whether a new scale may swap in a shape built for it, of the same kind, while the body keeps
    // its place in the world; otherwise the collider is rebuilt.
    virtual bool resizesInPlace() const { return true; }

    PhysicsWorld* world() const { return world_; }
    // The built shape matches the current fields (false until the world has built it).
    bool shapeCurrent() const { return shape_ != nullptr && !shapeDirty_; }

    static void CheckFinite(const glm::vec3& v, const char* what, const Collider& owner);

private:
    friend class PhysicsWorld;

    bool isTrigger_ = false;
    glm::vec3 center_{0.0f};
    float friction_ = 0.5f;
    float restitution_ = 0.0f;

    // --- owned by PhysicsWorld while registered ----------------------------------------------
    PhysicsWorld* world_ = nullptr;
    uint32_t slot_ = 0;                       // index in the world's collider table
    btCollisionShape* shape_ = nullptr;       // built shape (scaled, centred on the origin)
    btCollisionShape* companion_ = nullptr;   // a shape `shape_` depends on
    btCollisionObject* proxy_ = nullptr;      // own Bullet object when static or a trigger
    Rigidbody* body_ = nullptr;               // the rigid body it is part of (solid or trigger)
    int childIndex_ = -1;                     // index among the body's solid shapes, or -1
    glm::vec3 builtScale_{1.0f};
    bool shapeDirty_ = true;
    bool queued_ = false;                     // in the world's rebuild list
};

}  // namespace engine
