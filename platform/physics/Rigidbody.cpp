/*
 * Keeps a body's settings in fields and pushes them to the Bullet body whenever one exists.
 * Setters store the value, then apply it if body_ is set; velocities and forces given earlier wait
 * in the pending fields until ApplyPending hands them over. Mass, kinematic and contact-mask
 * changes go through the PhysicsWorld, while drag, gravity, constraints and forces act on the
 * Bullet body directly. ApplyDamping, ApplyFactors and ApplyGravity do not test body_, so their
 * callers must.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletContext.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {
namespace {

void CheckNonNegative(float value, const char* what, const Rigidbody& owner) {
    // The negated comparison rejects NaN as well, since NaN >= 0 is false.
    if (!(value >= 0.0f) || !std::isfinite(value))
        throw std::invalid_argument("Rigidbody on '" + owner.gameObject().name + "': " + what + " must be >= 0, got " +
                                    std::to_string(value));
}

void CheckFinite(const glm::vec3& v, const char* what, const Rigidbody& owner) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
        throw std::invalid_argument("Rigidbody on '" + owner.gameObject().name + "': " + what + " is not finite");
}

// Our drag: velocity shrinks by e^-drag per second. Bullet's damping d: by (1 - d) per second.
btScalar DampingOf(float drag) { return static_cast<btScalar>(1.0 - std::exp(-static_cast<double>(drag))); }

}  // namespace

Rigidbody::~Rigidbody() {
    // A body destroyed while still registered must leave here, because the world's slots hold
    // plain pointers to it.
    if (world_) world_->Unregister(*this);
}

void Rigidbody::OnEnable() { PhysicsWorld::Of(scene()).Register(*this); }

void Rigidbody::OnDisable() {
    if (world_) world_->Unregister(*this);
}

void Rigidbody::SetMass(float kilograms) {
    if (!(kilograms > 0.0f) || !std::isfinite(kilograms))
        throw std::invalid_argument("Rigidbody on '" + gameObject().name + "': mass must be > 0, got " +
                                    std::to_string(kilograms));
    mass_ = kilograms;
    if (body_) world_->ApplyBodyMode(*this);
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (kinematic_ == kinematic) return;
    // Stored before the call, because the world is handed only the body and not the new mode.
    kinematic_ = kinematic;
    if (body_) world_->ApplyBodyMode(*this);
}

void Rigidbody::SetStaticContactsOnly(bool only) {
    if (staticContactsOnly_ == only) return;
    staticContactsOnly_ = only;
    if (body_) world_->ApplyContactMask(*this);
}

void Rigidbody::SetUseGravity(bool use) {
    if (useGravity_ == use) return;
    useGravity_ = use;
    if (body_) ApplyGravity();
}

void Rigidbody::SetDrag(float drag) {
    CheckNonNegative(drag, "drag", *this);
    // Checked before storing, so a rejected value leaves the old drag in force.
    drag_ = drag;
    if (body_) ApplyDamping();
}

void Rigidbody::SetAngularDrag(float drag) {
    CheckNonNegative(drag, "angular drag", *this);
    angularDrag_ = drag;
    if (body_) ApplyDamping();
}

void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) {
    if (!(radiansPerSecond > 0.0f) || !std::isfinite(radiansPerSecond))
        throw std::invalid_argument("Rigidbody on '" + gameObject().name + "': the largest spin must be above 0, got " +
                                    std::to_string(radiansPerSecond));
    maxAngularVelocity_ = radiansPerSecond;
    // The user index is an int, so the limit is kept in thousandths of a radian per second,
    // rounded to nearest: 7 becomes 7000.
    if (body_) body_->setUserIndex3(static_cast<int>(radiansPerSecond * 1000.0f + 0.5f));
}

void Rigidbody::SetConstraints(uint32_t flags) {
    // Bits outside the six axis flags are dropped: 3 is stored as 2, which is FreezePositionX.
    constraints_ = flags & FreezeAll;
    if (body_) ApplyFactors();
}

glm::vec3 Rigidbody::velocity() const { return body_ ? ToGlm(body_->getLinearVelocity()) : pendingVelocity_; }

void Rigidbody::SetVelocity(const glm::vec3& v) {
    CheckFinite(v, "velocity", *this);
    if (kinematic_) return;
    if (body_) {
        body_->setLinearVelocity(ToBt(v));
        // Bullet does not wake a body when its velocity is set, and a sleeping one would not move.
        body_->activate();
    } else {
        // Replaces the waiting velocity, whereas forces and impulses add up.
        pendingVelocity_ = v;
        hasPending_ = true;
    }
}

glm::vec3 Rigidbody::angularVelocity() const {
    return body_ ? ToGlm(body_->getAngularVelocity()) : pendingAngularVelocity_;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
    CheckFinite(w, "angular velocity", *this);
    if (kinematic_) return;
    if (body_) {
        body_->setAngularVelocity(ToBt(w));
        body_->activate();
    } else {
        pendingAngularVelocity_ = w;
        hasPending_ = true;
    }
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    CheckFinite(force, "force", *this);
    if (kinematic_) return;
    glm::vec3 f = force;
    // Bullet divides by the mass, so the mass-independent modes multiply by it first: 3 m/s² on 2
    // kg becomes 6 N.
    if (mode == ForceMode::Acceleration) f *= mass_;
    if (mode == ForceMode::VelocityChange) f *= mass_;
    const bool continuous = mode == ForceMode::Force || mode == ForceMode::Acceleration;
    if (!body_) {
        (continuous ? pendingForce_ : pendingImpulse_) += f;
        hasPending_ = true;
        return;
    }
    if (continuous) body_->applyCentralForce(ToBt(f));
    else body_->applyCentralImpulse(ToBt(f));
    // Skipped for an active body, because activate() would restart its idle timer on each call.
    if (!body_->isActive()) body_->activate();
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    CheckFinite(torque, "torque", *this);
    if (kinematic_) return;
    const bool continuous = mode == ForceMode::Force || mode == ForceMode::Acceleration;
    const bool massless = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
    if (!body_) {
        // Before the body exists its inertia is unknown: the massless modes are kept as given.
        (continuous ? pendingTorque_ : pendingAngularImpulse_) += torque;
        hasPending_ = true;
        return;
    }
    btVector3 t = ToBt(torque);
    if (massless) {
        // Angular acceleration or velocity change: scale by the world inertia tensor.
        const btMatrix3x3& invI = body_->getInvInertiaTensorWorld();
        // The inverse of the inverse tensor is the inertia itself: 5 rad/s² about an axis with
        // inertia 0.4 needs a torque of 2. A singular tensor cannot be inverted, so the torque
        // then stays as given.
        if (invI.determinant() != 0) t = invI.inverse() * t;
    }
    if (continuous) body_->applyTorque(t);
    else body_->applyTorqueImpulse(t);
    if (!body_->isActive()) body_->activate();
}

void Rigidbody::SetNeverSleep(bool never) {
    neverSleep_ = never;
    if (!body_ || kinematic_) return;
    // Forced, because Bullet's ordinary state change refuses to leave DISABLE_DEACTIVATION;
    // switching back would otherwise have no effect.
    if (never) body_->forceActivationState(DISABLE_DEACTIVATION);
    else body_->forceActivationState(ACTIVE_TAG);
}

void Rigidbody::Sleep() {
    if (!body_ || kinematic_ || neverSleep_) return;
    // Velocities are cleared first, since Bullet would keep them through sleep and the body would
    // resume its old motion on waking.
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (body_ && !kinematic_) body_->activate(true);
}

bool Rigidbody::IsSleeping() const { return body_ && !kinematic_ && !body_->isActive(); }

// --- applied by the world ----------------------------------------------------------------

void Rigidbody::ApplyPending() {
    if (!hasPending_ || !body_) return;
    hasPending_ = false;
    if (!kinematic_) {
        // Velocities go first because setting them overwrites, while impulses add to them: 2 m/s
        // followed by an impulse of 3 N·s on 1.5 kg gives 4 m/s.
        body_->setLinearVelocity(ToBt(pendingVelocity_));
        body_->setAngularVelocity(ToBt(pendingAngularVelocity_));
        body_->applyCentralForce(ToBt(pendingForce_));
        body_->applyTorque(ToBt(pendingTorque_));
        body_->applyCentralImpulse(ToBt(pendingImpulse_));
        body_->applyTorqueImpulse(ToBt(pendingAngularImpulse_));
    }
    // Cleared for a kinematic body too, so what was queued is dropped and cannot reappear if it
    // turns dynamic later.
    pendingVelocity_ = pendingAngularVelocity_ = pendingForce_ = pendingTorque_ = glm::vec3(0.0f);
    pendingImpulse_ = pendingAngularImpulse_ = glm::vec3(0.0f);
}

// A drag of 1 gives a damping of about 0.632, which leaves 0.368 of the velocity after one second.
void Rigidbody::ApplyDamping() { body_->setDamping(DampingOf(drag_), DampingOf(angularDrag_)); }

void Rigidbody::ApplyFactors() {
    // A factor of 0 blocks an axis and 1 leaves it free: FreezePositionX alone gives the linear
    // factor (0, 1, 1).
    const auto axis = [&](uint32_t flag) { return (constraints_ & flag) ? btScalar(0) : btScalar(1); };
    body_->setLinearFactor(btVector3(axis(FreezePositionX), axis(FreezePositionY), axis(FreezePositionZ)));
    body_->setAngularFactor(btVector3(axis(FreezeRotationX), axis(FreezeRotationY), axis(FreezeRotationZ)));
}

void Rigidbody::ApplyGravity() {
    if (useGravity_) {
        // The flag decides whether Bullet's world may overwrite this body's gravity, so it must
        // change along with the value; without it, a zero gravity could be replaced by the
        // world's.
        body_->setFlags(body_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body_->setGravity(ToBt(world_->gravity()));
    } else {
        body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body_->setGravity(btVector3(0, 0, 0));
    }
}

}  // namespace engine
