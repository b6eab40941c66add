// Touching pairs after a step: gathered from Bullet's contact manifolds, compared with the last
// step's, and dispatched as Enter/Stay/Exit callbacks (see PhysicsWorld.h for the rules).
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletContext.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace engine {
namespace {

// A pair's key holds the smaller collider slot in the upper 32 bits and the larger in the lower,
// so sorting by key orders by A, then by B.
uint32_t SlotA(uint64_t key) { return static_cast<uint32_t>(key >> 32); }
uint32_t SlotB(uint64_t key) { return static_cast<uint32_t>(key & 0xffffffffu); }

// A side still takes part: enabled, on an active object that is not being destroyed.
bool Qualifies(const Collider& c) {
    const GameObject& o = c.gameObject();
    return c.enabled() && o.activeInHierarchy() && !o.destroyQueued();
}

}  // namespace

// The collider slot behind one side of a manifold; `childIndex` is the contact's shape index
// on that side (the child of a compound).
int PhysicsWorld::ColliderSlotOf(const void* object, int childIndex) const {
    // A positive user index is the collider's own slot. Otherwise the second user index names a
    // body, and the contact's child index picks among its solid colliders. Slot 0 counts as none,
    // and so does -1.
    const auto* o = static_cast<const btCollisionObject*>(object);
    if (o->getUserIndex() > 0) return o->getUserIndex();
    const int bodySlot = o->getUserIndex2();
    if (bodySlot <= 0 || static_cast<size_t>(bodySlot) >= bodies_.size()) return -1;
    const Rigidbody* rb = bodies_[bodySlot].body;
    if (!rb || rb->solids_.empty()) return -1;
    // Without a compound there is no child to choose by, so the first solid collider answers.
    if (!rb->compound_) return static_cast<int>(rb->solids_[0]->slot_);
    // The child index is used directly as an index into solids_, so the two orders must match.
    if (childIndex < 0 || static_cast<size_t>(childIndex) >= rb->solids_.size()) return -1;
    return static_cast<int>(rb->solids_[childIndex]->slot_);
}

// Turns each manifold with points into a TouchingPair plus a run of contacts in contacts_, then
// sorts the pairs and merges those with equal keys. Runs are named by start index and count, which
// stay valid when the buffer grows.
void PhysicsWorld::GatherPairs() {
    contacts_.clear();
    current_.clear();
    btCollisionDispatcher& dispatcher = bullet_->dispatcher;
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* pm = dispatcher.getManifoldByIndexInternal(m);
        const int points = pm->getNumContacts();
        // Bullet keeps a manifold while the bounding boxes overlap, even when it has no contact
        // points.
        if (points == 0) continue;
        // The first point decides which colliders the whole manifold is credited to.
        const btManifoldPoint& first = pm->getContactPoint(0);
        const int sa = ColliderSlotOf(pm->getBody0(), first.m_index0);
        const int sb = ColliderSlotOf(pm->getBody1(), first.m_index1);
        if (sa <= 0 || sb <= 0 || sa == sb) continue;
        const Collider& ca = *colliders_[sa].collider;
        const Collider& cb = *colliders_[sb].collider;
        if (ca.gameObject().destroyQueued() || cb.gameObject().destroyQueued()) continue;
        // Bullet may list the two bodies in either order. Slots 7 and 3 become A = 3, B = 7 both
        // ways, so the pair has the same key in each step.
        const bool swap = sa > sb;
        TouchingPair p;
        const uint32_t a = static_cast<uint32_t>(swap ? sb : sa), b = static_cast<uint32_t>(swap ? sa : sb);
        p.key = (uint64_t(a) << 32) | b;
        // The generations tell this collider apart from a later one that reuses its slot; PairLive
        // compares them.
        p.genA = colliders_[a].generation;
        p.genB = colliders_[b].generation;
        p.trigger = ca.isTrigger_ || cb.isTrigger_;
        p.contactBegin = static_cast<uint32_t>(contacts_.size());
        p.contactCount = static_cast<uint32_t>(points);
        p.minSeparation = first.getDistance();
        for (int k = 0; k < points; ++k) {
            const btManifoldPoint& cp = pm->getContactPoint(k);
            p.minSeparation = std::min(p.minSeparation, cp.getDistance());
            RawContact r{ToGlm(cp.m_positionWorldOnA), ToGlm(cp.m_positionWorldOnB), ToGlm(cp.m_normalWorldOnB),
                         cp.getDistance()};
            // Bullet's normal points from B toward A. Once the sides are exchanged it must be
            // reversed to keep that meaning.
            if (swap) {
                std::swap(r.pointOnA, r.pointOnB);
                r.normalOnB = -r.normalOnB;
            }
            contacts_.push_back(r);
        }
        current_.push_back(p);
    }
    // The merge below needs equal keys side by side, and DiffPairs needs ascending order.
    std::sort(current_.begin(), current_.end(),
              [](const TouchingPair& x, const TouchingPair& y) { return x.key < y.key; });
    // One collider pair can own several manifolds (compound children against one shape): merge
    // them, copying their contacts together at the end of the buffer.
    size_t w = 0;
    // w counts the pairs kept so far and can't pass r, so the list is compacted in place.
    for (size_t r = 0; r < current_.size(); ++r) {
        if (w > 0 && current_[w - 1].key == current_[r].key) {
            TouchingPair& into = current_[w - 1];
            const TouchingPair& from = current_[r];
            // Runs of 4 and 2 contacts in a buffer of 12 are copied to 12..17, giving begin 12 and
            // count 6. The old runs stay behind unused until the next gather.
            const uint32_t begin = static_cast<uint32_t>(contacts_.size());
            contacts_.reserve(contacts_.size() + into.contactCount + from.contactCount);
            for (uint32_t k = 0; k < into.contactCount; ++k) contacts_.push_back(contacts_[into.contactBegin + k]);
            for (uint32_t k = 0; k < from.contactCount; ++k) contacts_.push_back(contacts_[from.contactBegin + k]);
            into.contactBegin = begin;
            into.contactCount += from.contactCount;
            into.minSeparation = std::min(into.minSeparation, from.minSeparation);
        } else {
            current_[w++] = current_[r];
        }
    }
    current_.resize(w);
}

// The null checks come before Qualifies, which dereferences the colliders. A changed generation
// means the slot now belongs to another collider.
bool PhysicsWorld::PairLive(const TouchingPair& p) const {
    const ColliderSlot& a = colliders_[SlotA(p.key)];
    const ColliderSlot& b = colliders_[SlotB(p.key)];
    return a.collider && b.collider && a.generation == p.genA && b.generation == p.genB && Qualifies(*a.collider) &&
           Qualifies(*b.collider);
}

// Enter: a new pair whose shapes touch (distance <= 0). Stay: a pair of the last step that the
// narrow phase still holds. Exit: a pair of the last step that is gone, if both sides still
// qualify (otherwise it ends silently).
void PhysicsWorld::DiffPairs() {
    // Walks both key-sorted lists together. With 1-2 and 1-5 before, and 1-5 and 2-3 now, it
    // yields Exit for 1-2, Stay for 1-5 and, if the shapes touch, Enter for 2-3.
    events_.clear();
    size_t i = 0, j = 0, w = 0;
    while (i < previous_.size() || j < current_.size()) {
        if (j == current_.size() || (i < previous_.size() && previous_[i].key < current_[j].key)) {
            if (PairLive(previous_[i])) events_.push_back({previous_[i], Phase::Exit});
            ++i;
        } else if (i == previous_.size() || current_[j].key < previous_[i].key) {
            // A pair that is near but apart, say at 0.01, is left out of the kept list, so it
            // still counts as new next step and can Enter then. Once entered, it stays whatever
            // its separation.
            if (current_[j].minSeparation <= 0.0f) {
                events_.push_back({current_[j], Phase::Enter});
                current_[w++] = current_[j];
            }
            ++j;
        } else {
            const TouchingPair& before = previous_[i];
            const TouchingPair& now = current_[j];
            // Equal keys prove only equal slots. A reused slot or a switched trigger flag ends the
            // old pair and starts a new one.
            if (before.genA == now.genA && before.genB == now.genB && before.trigger == now.trigger) {
                events_.push_back({now, Phase::Stay});
                current_[w++] = now;
            } else {
                // After a slot was reused PairLive fails and the old pair ends silently, so this
                // Exit is for a switched trigger flag.
                if (PairLive(before)) events_.push_back({before, Phase::Exit});
                if (now.minSeparation <= 0.0f) {
                    events_.push_back({now, Phase::Enter});
                    current_[w++] = now;
                }
            }
            ++i;
            ++j;
        }
    }
    // Only pairs that have entered remain, and they become the next step's previous_. The list
    // swapped into current_ is cleared by the next gather.
    current_.resize(w);
    std::swap(previous_, current_);
}

// Sends the events in key order, side A before side B. Each delivery checks the pair again, so a
// callback on A that disables either collider also cancels B's.
void PhysicsWorld::Dispatch() {
    dispatching_ = true;
    for (size_t e = 0; e < events_.size(); ++e) {
        Deliver(events_[e], true);
        Deliver(events_[e], false);
    }
    dispatching_ = false;
}

void PhysicsWorld::Deliver(const PairEvent& event, bool sideA) {
    const TouchingPair& p = event.pair;
    if (!PairLive(p)) return;
    Collider& self = *colliders_[sideA ? SlotA(p.key) : SlotB(p.key)].collider;
    Collider& other = *colliders_[sideA ? SlotB(p.key) : SlotA(p.key)].collider;

    // Views for contact callbacks, seen from `self`.
    std::span<const ContactPoint> points;
    glm::vec3 relative(0.0f);
    if (!p.trigger) {
        // One buffer serves all deliveries, so the span built from it holds only until the next
        // one refills it.
        sideContacts_.clear();
        // An Exit carries the pair as an earlier step recorded it; its contact range refers to a
        // buffer that has been refilled since.
        if (event.phase != Phase::Exit) {
            for (uint32_t k = 0; k < p.contactCount; ++k) {
                const RawContact& r = contacts_[p.contactBegin + k];
                sideContacts_.push_back(
                    {0.5f * (r.pointOnA + r.pointOnB), sideA ? r.normalOnB : -r.normalOnB, r.distance});
            }
        }
        // Taken after the loop, since growing the vector could move its storage.
        points = sideContacts_;
        // A side without a body adds nothing: a body falling at (0,-5,0) onto static ground sees
        // (0,-5,0), and the ground's side sees (0,5,0).
        if (self.body_) relative += self.body_->preStepVelocity_;
        if (other.body_) relative -= other.body_->preStepVelocity_;
    }
    Collision collision{other, other.gameObject(), other.body_, self, relative, points};

    GameObject* targets[2] = {&self.gameObject(), nullptr};
    // The body's object is told as well when the collider sits on a different one; the comparison
    // keeps a shared object from being called twice.
    if (self.body_ && &self.body_->gameObject() != &self.gameObject()) targets[1] = &self.body_->gameObject();
    callbackCollider_ = &self;
    // Resets callbackCollider_ on each way out, including the early return inside the loop.
    struct ClearOnReturn {
        Collider*& slot;
        ~ClearOnReturn() { slot = nullptr; }
    } clear{callbackCollider_};
    for (GameObject* target : targets) {
        if (!target) continue;
        // Index loop: a callback may add components to this object.
        for (size_t k = 0; k < target->components().size(); ++k) {
            // Tested before each component, because the previous callback may have ended the pair;
            // the remaining components and the second target are then skipped.
            if (!PairLive(p)) return;  // a callback disabled or destroyed one side
            Component* c = target->components()[k].get();
            switch (event.phase) {
            case Phase::Enter:
                if (p.trigger) c->OnTriggerEnter(other);
                else c->OnCollisionEnter(collision);
                break;
            case Phase::Stay:
                if (p.trigger) c->OnTriggerStay(other);
                else c->OnCollisionStay(collision);
                break;
            case Phase::Exit:
                if (p.trigger) c->OnTriggerExit(other);
                else c->OnCollisionExit(collision);
                break;
            }
        }
    }
}

}  // namespace engine
