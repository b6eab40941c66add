// The world system: registering colliders and bodies, building their Bullet objects, and the
// fixed step (events in PhysicsEvents.cpp, queries in PhysicsQueries.cpp).
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <stdexcept>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BulletContext.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"

namespace engine {
namespace {

btTransform PoseOf(const Transform& t) { return btTransform(ToBt(t.rotation()), ToBt(t.position())); }

// The collider's shape pose in the world: its object's pose, shifted by the scaled centre.
btTransform ColliderPose(const Collider& c) {
    const Transform& t = c.transform();
    const glm::quat q = t.rotation();
    glm::vec3 p = t.position();
    if (c.center() != glm::vec3(0.0f)) p += q * (c.center() * t.lossyScale());
    return btTransform(ToBt(q), ToBt(p));
}

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene)
    : SceneSystem(SystemPhase::Physics), scene_(scene), bullet_(std::make_unique<BulletContext>()) {
    bullet_->world.setGravity(ToBt(gravity_));
    colliders_.resize(1);
    bodies_.resize(1);
}

// The scene unregisters everything before its systems go; whatever is left lets go here.
PhysicsWorld::~PhysicsWorld() {
    for (size_t i = 1; i < bodies_.size(); ++i) {
        Rigidbody* rb = bodies_[i].body;
        if (!rb) continue;
        RemoveBodyFromWorld(*rb);
        delete rb->body_;
        delete rb->compound_;
        rb->body_ = nullptr;
        rb->compound_ = nullptr;
        rb->solids_.clear();
        rb->world_ = nullptr;
    }
    for (size_t i = 1; i < colliders_.size(); ++i) {
        Collider* c = colliders_[i].collider;
        if (!c) continue;
        if (c->proxy_) RemoveProxy(*c);
        delete c->shape_;
        delete c->companion_;
        c->shape_ = c->companion_ = nullptr;
        c->body_ = nullptr;
        c->world_ = nullptr;
    }
    for (btCollisionShape* s : retired_) delete s;
}

// --- settings ---------------------------------------------------------------------------

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    RequireFinite(gravity, "gravity");
    gravity_ = gravity;
    bullet_->world.setGravity(ToBt(gravity));
    for (size_t i = 1; i < bodies_.size(); ++i)
        if (Rigidbody* rb = bodies_[i].body; rb && rb->body_) rb->ApplyGravity();
}

void PhysicsWorld::SetKinematicContacts(bool report) {
    if (kinematicContacts_ == report) return;
    kinematicContacts_ = report;
    // New masks: every Bullet object goes out and back in, so the broadphase pairs are redone.
    for (size_t i = 1; i < colliders_.size(); ++i)
        if (Collider* c = colliders_[i].collider; c && c->proxy_) {
            RemoveProxy(*c);
            AddProxy(*c);
        }
    for (size_t i = 1; i < bodies_.size(); ++i)
        if (Rigidbody* rb = bodies_[i].body; rb && rb->body_) {
            RemoveBodyFromWorld(*rb);
            AddBodyToWorld(*rb);
        }
}

// --- registration -----------------------------------------------------------------------

void PhysicsWorld::Register(Collider& c) {
    if (c.world_ == this) return;
    uint32_t slot;
    if (!freeColliderSlots_.empty()) {
        slot = freeColliderSlots_.back();
        freeColliderSlots_.pop_back();
    } else {
        slot = static_cast<uint32_t>(colliders_.size());
        colliders_.push_back({});
    }
    ColliderSlot& s = colliders_[slot];
    s.collider = &c;
    s.transform = &c.transform();
    s.follows = false;
    s.awake = 0;
    c.world_ = this;
    c.slot_ = slot;
    c.body_ = nullptr;
    c.proxy_ = nullptr;
    c.childIndex_ = -1;
    ++liveColliders_;
    QueueRebuild(c);
}

void PhysicsWorld::Unregister(Collider& c) {
    if (c.world_ != this) return;
    DetachCollider(c);
    RetireShape(c.shape_);
    RetireShape(c.companion_);
    c.shape_ = c.companion_ = nullptr;
    ColliderSlot& s = colliders_[c.slot_];
    s.collider = nullptr;
    s.transform = nullptr;
    s.follows = false;
    ++s.generation;  // pairs still naming this slot are dropped without Exit
    freeColliderSlots_.push_back(c.slot_);
    c.world_ = nullptr;
    c.queued_ = false;
    --liveColliders_;
}

void PhysicsWorld::Register(Rigidbody& rb) {
    if (rb.world_ == this) return;
    uint32_t slot;
    if (!freeBodySlots_.empty()) {
        slot = freeBodySlots_.back();
        freeBodySlots_.pop_back();
    } else {
        slot = static_cast<uint32_t>(bodies_.size());
        bodies_.push_back({});
    }
    bodies_[slot].body = &rb;
    bodies_[slot].transform = &rb.transform();
    rb.world_ = this;
    rb.slot_ = slot;
    rb.body_ = nullptr;
    rb.solids_.clear();
    rb.attachedTriggers_ = 0;
    rb.awake_ = false;
    ++liveBodies_;
    // The colliders at and below it may belong to it now.
    for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>(true))
        if (c->world_ == this) QueueRebuild(*c);
    QueueRebuild(rb);
}

void PhysicsWorld::Unregister(Rigidbody& rb) {
    if (rb.world_ != this) return;
    RemoveBodyFromWorld(rb);
    delete rb.body_;
    rb.body_ = nullptr;
    RetireShape(rb.compound_);
    rb.compound_ = nullptr;
    // Its colliders become static (or join a body further up) before the next step.
    for (Collider* c : rb.solids_) {
        c->body_ = nullptr;
        c->childIndex_ = -1;
        QueueRebuild(*c);
    }
    rb.solids_.clear();
    if (rb.attachedTriggers_ > 0) {
        for (size_t i = 1; i < colliders_.size(); ++i)
            if (Collider* c = colliders_[i].collider; c && c->body_ == &rb) {
                c->body_ = nullptr;
                QueueRebuild(*c);
            }
        rb.attachedTriggers_ = 0;
    }
    BodySlot& s = bodies_[rb.slot_];
    s.body = nullptr;
    s.transform = nullptr;
    ++s.generation;
    freeBodySlots_.push_back(rb.slot_);
    rb.world_ = nullptr;
    rb.queued_ = false;
    --liveBodies_;
}

void PhysicsWorld::QueueRebuild(Collider& c) {
    if (c.queued_) return;
    c.queued_ = true;
    rebuildColliders_.emplace_back(c);
}

void PhysicsWorld::QueueRebuild(Rigidbody& rb) {
    if (rb.queued_) return;
    rb.queued_ = true;
    rebuildBodies_.emplace_back(rb);
}

void PhysicsWorld::RetireShape(btCollisionShape* shape) {
    if (shape) retired_.push_back(shape);
}

// --- building Bullet objects ------------------------------------------------------------

void PhysicsWorld::Flush() {
    if (rebuildColliders_.empty() && rebuildBodies_.empty() && retired_.empty()) return;
    // Colliders first: they decide which bodies need new shapes.
    for (size_t i = 0; i < rebuildColliders_.size(); ++i) {
        Collider* c = rebuildColliders_[i].get();
        if (c && c->world_ == this && c->queued_) {
            c->queued_ = false;
            RebuildCollider(*c);
        }
    }
    rebuildColliders_.clear();
    for (size_t i = 0; i < rebuildBodies_.size(); ++i) {
        Rigidbody* rb = rebuildBodies_[i].get();
        if (rb && rb->world_ == this && rb->queued_) {
            rb->queued_ = false;
            RebuildBody(*rb);
        }
    }
    rebuildBodies_.clear();
    // Nothing points at the retired shapes any more.
    for (btCollisionShape* s : retired_) delete s;
    retired_.clear();
}

Rigidbody* PhysicsWorld::ResolveBody(const Collider& c) const {
    for (const Transform* t = &c.transform(); t; t = t->parent())
        for (const auto& comp : t->gameObject().components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->world_ == this) return rb;
    return nullptr;
}

void PhysicsWorld::DetachCollider(Collider& c) {
    if (c.proxy_) RemoveProxy(c);
    if (Rigidbody* rb = c.body_) {
        auto it = std::find(rb->solids_.begin(), rb->solids_.end(), &c);
        if (it != rb->solids_.end()) {
            rb->solids_.erase(it);
            QueueRebuild(*rb);
        } else {
            --rb->attachedTriggers_;
        }
        c.body_ = nullptr;
        c.childIndex_ = -1;
    }
}

void PhysicsWorld::RebuildCollider(Collider& c) {
    Rigidbody* rb = ResolveBody(c);
    const glm::vec3 scale = glm::abs(c.transform().lossyScale());
    DetachCollider(c);
    if (c.shapeDirty_ || !c.shape_ || scale != c.builtScale_) {
        RetireShape(c.shape_);
        RetireShape(c.companion_);
        btCollisionShape* companion = nullptr;
        c.shape_ = c.CreateShape(scale, companion);
        c.companion_ = companion;
        c.builtScale_ = scale;
        c.shapeDirty_ = false;
    }
    colliders_[c.slot_].seenChange = c.transform().changeCount();
    if (!c.shape_) return;  // an empty mesh
    if (rb && !c.isTrigger_) {
        if (!rb->kinematic_ && !c.supportsDynamicBody()) {
            std::cerr << "physics: the mesh collider on '" << c.gameObject().name
                      << "' cannot move with a dynamic rigid body; it is left out of the body's shape "
                         "(make the body kinematic, or use box, sphere or capsule colliders)\n";
            return;
        }
        c.body_ = rb;
        rb->solids_.push_back(&c);
        QueueRebuild(*rb);
        return;
    }
    c.body_ = rb;
    if (rb) ++rb->attachedTriggers_;
    AddProxy(c);
}

// A new scale without leaving the world: a shape of the same kind built for the scale takes the
// old one's place, so the body keeps its broadphase pairs and contacts (a pair's algorithm
// depends only on the kinds of its shapes). False when the collider needs a full rebuild.
bool PhysicsWorld::ResizeInPlace(Collider& c) {
    if (c.queued_ || c.shapeDirty_ || !c.shape_ || c.companion_ || !c.resizesInPlace()) return false;
    Rigidbody* rb = c.body_;
    if (!c.proxy_ && !(rb && rb->body_ && c.childIndex_ >= 0)) return false;
    const glm::vec3 scale = glm::abs(c.transform().lossyScale());
    btCollisionShape* companion = nullptr;
    btCollisionShape* shape = c.CreateShape(scale, companion);
    if (!shape || companion || shape->getShapeType() != c.shape_->getShapeType()) {
        delete shape;
        delete companion;
        return false;
    }
    RetireShape(c.shape_);
    c.shape_ = shape;
    c.builtScale_ = scale;
    // Its contact points lie on the old surface: they go (the narrow phase finds the new ones in the
    // coming step), and it is awake for that step, so what it now reaches is found.
    ForgetContacts(c.proxy_ ? *c.proxy_ : *static_cast<btCollisionObject*>(rb->body_));
    if (c.proxy_) {
        c.proxy_->setCollisionShape(shape);
        c.proxy_->setWorldTransform(ColliderPose(c));
        bullet_->world.updateSingleAabb(c.proxy_);
        c.proxy_->forceActivationState(ACTIVE_TAG);
        colliders_[c.slot_].awake = 2;
        return true;
    }
    btRigidBody* b = rb->body_;
    if (auto* compound = static_cast<btCompoundShape*>(rb->compound_)) {
        compound->getChildList()[c.childIndex_].m_childShape = shape;
        compound->updateChildTransform(c.childIndex_, PoseOf(rb->transform()).inverse() * ColliderPose(c), true);
    } else {
        b->setCollisionShape(shape);
    }
    if (rb->kinematic_) {
        b->forceActivationState(ACTIVE_TAG);
        rb->kinematicAwake_ = 2;
    } else {
        btVector3 inertia;
        b->getCollisionShape()->calculateLocalInertia(rb->mass_, inertia);
        b->setMassProps(rb->mass_, inertia);
        b->updateInertiaTensor();
        b->activate(true);
    }
    bullet_->world.updateSingleAabb(b);
    return true;
}

// Marks the object's contact points to go before the next step. Every object resized in one sync
// is cleared in one pass over the manifolds (ClearForgottenContacts): a squash and stretch resizes
// each pulled object every step, and a walk of every pair per object would grow with the pairs.
void PhysicsWorld::ForgetContacts(btCollisionObject& object) { forgetContacts_.push_back(&object); }

void PhysicsWorld::ClearForgottenContacts() {
    if (forgetContacts_.empty()) return;
    std::sort(forgetContacts_.begin(), forgetContacts_.end());
    const auto marked = [&](const btCollisionObject* o) {
        return std::binary_search(forgetContacts_.begin(), forgetContacts_.end(), o);
    };
    btCollisionDispatcher& dispatcher = bullet_->dispatcher;
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        if (manifold->getNumContacts() > 0 && (marked(manifold->getBody0()) || marked(manifold->getBody1())))
            manifold->clearManifold();
    }
    forgetContacts_.clear();
}

void PhysicsWorld::AddProxy(Collider& c) {
    btCollisionObject* o;
    int g;
    if (!c.isTrigger_) {
        auto* body = new btRigidBody(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, c.shape_));
        o = body;
        g = group::kStaticSolid;
    } else {
        o = new btCollisionObject();
        o->setCollisionShape(c.shape_);
        o->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        g = c.body_ ? group::kBodyTrigger : group::kStaticTrigger;
    }
    o->setWorldTransform(ColliderPose(c));
    o->setFriction(c.friction_);
    o->setRestitution(c.restitution_);
    // The filter reads these as soon as the object enters the broadphase.
    o->setUserIndex(static_cast<int>(c.slot_));
    o->setUserIndex2(c.body_ ? static_cast<int>(c.body_->slot_) : 0);
    if (auto* body = btRigidBody::upcast(o)) bullet_->world.addRigidBody(body, g, group::MaskOf(g, kinematicContacts_));
    else bullet_->world.addCollisionObject(o, g, group::MaskOf(g, kinematicContacts_));
    c.proxy_ = o;
    ColliderSlot& s = colliders_[c.slot_];
    s.seenChange = c.transform().changeCount();
    s.follows = true;
    s.awake = 2;  // active for its first step, so pairs with sleeping bodies get their narrow phase
    o->forceActivationState(ACTIVE_TAG);  // (Bullet puts static bodies to sleep on adding)
}

void PhysicsWorld::RemoveProxy(Collider& c) {
    bullet_->world.removeCollisionObject(c.proxy_);
    delete c.proxy_;
    c.proxy_ = nullptr;
    colliders_[c.slot_].follows = false;
}

void PhysicsWorld::RebuildBody(Rigidbody& rb) {
    RemoveBodyFromWorld(rb);
    const btTransform pose = PoseOf(rb.transform());
    btCollisionShape* shape;
    btCollisionShape* oldCompound = rb.compound_;
    rb.compound_ = nullptr;
    Collider* only = rb.solids_.size() == 1 ? rb.solids_[0] : nullptr;
    if (only && &only->gameObject() == &rb.gameObject() && only->center() == glm::vec3(0.0f)) {
        shape = only->shape_;  // the common case: one shape at the body's origin, no compound
        only->childIndex_ = 0;
    } else {
        auto* compound = new btCompoundShape(true, static_cast<int>(rb.solids_.size()));
        const btTransform toLocal = pose.inverse();
        for (size_t i = 0; i < rb.solids_.size(); ++i) {
            Collider* c = rb.solids_[i];
            compound->addChildShape(toLocal * ColliderPose(*c), c->shape_);
            c->childIndex_ = static_cast<int>(i);
        }
        rb.compound_ = compound;
        shape = compound;
    }
    RetireShape(oldCompound);
    if (!rb.body_) rb.body_ = new btRigidBody(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, shape));
    else rb.body_->setCollisionShape(shape);
    btRigidBody* b = rb.body_;
    b->setUserIndex(-1);
    b->setUserIndex2(static_cast<int>(rb.slot_));
    b->setUserIndex3(static_cast<int>(rb.maxAngularVelocity_ * 1000.0f + 0.5f));
    b->setWorldTransform(pose);
    b->setInterpolationWorldTransform(pose);
    rb.seenChange_ = rb.transform().changeCount();
    const Collider* first = rb.solids_.empty() ? nullptr : rb.solids_.front();
    b->setFriction(first ? first->friction_ : 0.5f);
    b->setRestitution(first ? first->restitution_ : 0.0f);
    // Mass, flags, gravity and drag, then into the world.
    ApplyBodyMode(rb);
    rb.ApplyPending();
}

// Puts the body's kinematic flag, mass and settings into Bullet (taking it out of the world
// and back, so the broadphase groups follow).
void PhysicsWorld::ApplyBodyMode(Rigidbody& rb) {
    btRigidBody* b = rb.body_;
    if (!b) return;
    RemoveBodyFromWorld(rb);
    const bool wasKinematic = b->isKinematicObject();
    int flags = b->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (rb.kinematic_) {
        b->setCollisionFlags(flags);
        b->setMassProps(0, btVector3(0, 0, 0));  // marks it static-or-kinematic for the solver
        b->setCollisionFlags(b->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        b->setLinearVelocity(btVector3(0, 0, 0));
        b->setAngularVelocity(btVector3(0, 0, 0));
        b->setInterpolationWorldTransform(b->getWorldTransform());
    } else {
        b->setCollisionFlags(flags);
        btVector3 inertia(rb.mass_ / 6.0f, rb.mass_ / 6.0f, rb.mass_ / 6.0f);  // a unit cube, without shapes
        if (!rb.solids_.empty()) b->getCollisionShape()->calculateLocalInertia(rb.mass_, inertia);
        b->setMassProps(rb.mass_, inertia);
        b->updateInertiaTensor();
        if (wasKinematic) {
            b->setLinearVelocity(btVector3(0, 0, 0));
            b->setAngularVelocity(btVector3(0, 0, 0));
        }
        b->forceActivationState(rb.neverSleep_ ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        b->setDeactivationTime(0);
        rb.kinematicAwake_ = 0;  // Bullet decides when a dynamic body sleeps
    }
    rb.ApplyDamping();
    rb.ApplyFactors();
    AddBodyToWorld(rb);
    rb.ApplyGravity();  // after adding: the world sets its own gravity on bodies it receives
    if (rb.kinematic_) {
        // Awake for the coming step (new pairs get their narrow phase), asleep once it stands
        // still (SyncFromTransforms). Bullet puts static-or-kinematic bodies to sleep on adding.
        b->forceActivationState(ACTIVE_TAG);
        rb.kinematicAwake_ = 2;
    }
}

// Out of the world and back in with the new mask: its broadphase pairs go, and only those the
// mask allows come back. It keeps its velocity and stays awake.
void PhysicsWorld::ApplyContactMask(Rigidbody& rb) {
    btRigidBody* b = rb.body_;
    if (!b || !b->getBroadphaseHandle()) return;
    RemoveBodyFromWorld(rb);
    AddBodyToWorld(rb);
    rb.ApplyGravity();  // the world sets its own gravity on bodies it receives
    if (rb.kinematic_) {
        b->forceActivationState(ACTIVE_TAG);
        rb.kinematicAwake_ = 2;
    } else {
        b->activate(true);
    }
}

void PhysicsWorld::AddBodyToWorld(Rigidbody& rb) {
    int g = 0;
    if (!rb.solids_.empty()) g = rb.kinematic_ ? group::kKinematicSolid : group::kDynamicSolid;
    int mask = group::MaskOf(g, kinematicContacts_);
    if (rb.staticContactsOnly_) mask &= group::kStaticSolid;
    bullet_->world.addRigidBody(rb.body_, g, mask);
}

void PhysicsWorld::RemoveBodyFromWorld(Rigidbody& rb) {
    if (rb.body_ && rb.body_->getBroadphaseHandle()) bullet_->world.removeRigidBody(rb.body_);
}

// --- the step ---------------------------------------------------------------------------

void PhysicsWorld::SyncTransforms() {
    Flush();
    SyncFromTransforms(scene_.engine().time().fixedDeltaTime);
}

// Objects that did not move sleep, so that Bullet skips their bounds and kinematic velocity each
// step: colliders without a body and kinematic bodies from the first step after they were placed,
// moved or (meshes) rewritten. A sleeping pair keeps its last contacts, which stay
// right while neither side moves; whatever moves is awake again for the step that follows.
void PhysicsWorld::SyncFromTransforms(float /*dt*/) {
    bool rebuilt = false;
    for (size_t i = 1; i < colliders_.size(); ++i) {
        ColliderSlot& s = colliders_[i];
        if (!s.follows) continue;
        const uint32_t change = s.transform->changeCount();
        Collider& c = *s.collider;
        if (change == s.seenChange) {
            if (s.awake == 2) {
                s.awake = 1;  // placed since the last step: awake for this one
            } else if (s.awake == 1) {
                c.proxy_->forceActivationState(ISLAND_SLEEPING);
                s.awake = 0;
            }
            continue;
        }
        s.seenChange = change;
        if (glm::abs(s.transform->lossyScale()) != c.builtScale_ && !ResizeInPlace(c)) {
            QueueRebuild(c);
            rebuilt = true;
            continue;
        }
        c.proxy_->setWorldTransform(ColliderPose(c));
        bullet_->world.updateSingleAabb(c.proxy_);
        c.proxy_->forceActivationState(ACTIVE_TAG);
        s.awake = 1;
    }
    for (size_t i = 1; i < bodies_.size(); ++i) {
        const BodySlot& s = bodies_[i];
        Rigidbody* rb = s.body;
        if (!rb || !rb->body_) continue;
        btRigidBody* b = rb->body_;
        const uint32_t change = s.transform->changeCount();
        if (change == rb->seenChange_) {
            if (!rb->kinematic_) continue;
            if (rb->kinematicAwake_ == 2) {
                rb->kinematicAwake_ = 1;  // placed since the last step: awake for this one
            } else if (rb->kinematicAwake_ == 1) {  // it stood still through a whole step
                b->setLinearVelocity(btVector3(0, 0, 0));
                b->setAngularVelocity(btVector3(0, 0, 0));
                b->setInterpolationWorldTransform(b->getWorldTransform());
                b->forceActivationState(ISLAND_SLEEPING);
                rb->kinematicAwake_ = 0;
            }
            continue;
        }
        rb->seenChange_ = change;
        for (Collider* c : rb->solids_)
            if (glm::abs(c->transform().lossyScale()) != c->builtScale_ && !ResizeInPlace(*c)) {
                QueueRebuild(*c);
                rebuilt = true;
            }
        const btTransform pose = PoseOf(*s.transform);
        b->setWorldTransform(pose);
        if (rb->kinematic_) {
            // Bullet derives the velocity of the move (from the pose it had) before the step, so
            // the body pushes what it hits.
            b->forceActivationState(ACTIVE_TAG);
            rb->kinematicAwake_ = 1;
        } else {
            b->setInterpolationWorldTransform(pose);  // teleported by game code
            b->activate(true);
        }
        bullet_->world.updateSingleAabb(b);
    }
    ClearForgottenContacts();
    if (rebuilt) Flush();
}

void PhysicsWorld::WriteBack() {
    awakeBodies_ = 0;
    for (size_t i = 1; i < bodies_.size(); ++i) {
        Rigidbody* rb = bodies_[i].body;
        if (!rb || !rb->body_ || rb->kinematic_) continue;
        const bool active = rb->body_->isActive();
        awakeBodies_ += active ? 1 : 0;
        // A body that fell asleep this step still moved in it: write once more.
        if (active || rb->awake_) {
            const btTransform& w = rb->body_->getWorldTransform();
            Transform& t = rb->transform();
            t.SetPosition(ToGlm(w.getOrigin()));
            t.SetRotation(ToGlm(w.getRotation()));
            rb->seenChange_ = t.changeCount();
        }
        rb->awake_ = active;
    }
}

void PhysicsWorld::EndOfFrame() { Flush(); }

void PhysicsWorld::FixedStep(float dt) {
    Flush();
    SyncFromTransforms(dt);
    for (size_t i = 1; i < bodies_.size(); ++i)
        if (Rigidbody* rb = bodies_[i].body; rb && rb->body_) rb->preStepVelocity_ = ToGlm(rb->body_->getLinearVelocity());
    bullet_->world.stepSimulation(dt, 0, dt);
    ++steps_;
    WriteBack();
    GatherPairs();
    DiffPairs();
    Dispatch();
}

}  // namespace engine
