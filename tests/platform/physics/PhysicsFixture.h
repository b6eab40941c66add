#pragma once
// The physics tests' fixture: the headless engine plus helpers that build boxes and spheres
// and step whole physics steps, and a component that logs every physics event it receives and
// checks the callback contract as it goes.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/EngineFixture.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace physics_test {

// Records Enter/Stay/Exit calls with the other side's object name and a process-wide sequence
// number (so tests can order events across components).
//
// While it records it checks the contract of every pair it hears of (this side's collider, the
// other collider, trigger or contact): Enter first; then Stay once per step while it touches;
// Exit in the step after its last Enter or Stay, and nothing more. A pair that ended silently (a
// side disabled, destroyed or rebuilt) may Enter again after a step without events. A breach
// fails the running test at the event that breaks it. Add the log before its object touches
// anything, or its first event is a Stay without Enter.
class EventLog : public engine::Component {
public:
    struct Entry {
        std::string event;  // "TriggerEnter", "CollisionStay", ...
        std::string other;  // the other side's object name
        int64_t step = 0;   // the world's step count when it arrived
        int64_t sequence = 0;
        std::vector<engine::ContactPoint> contacts;
        glm::vec3 relativeVelocity{0.0f};
        std::string otherTag;
        std::string thisCollider;  // the receiving side's collider object
    };
    std::vector<Entry> entries;

    int Count(const std::string& event) const {
        int n = 0;
        for (const Entry& e : entries) n += e.event == event ? 1 : 0;
        return n;
    }
    const Entry* First(const std::string& event) const {
        for (const Entry& e : entries)
            if (e.event == event) return &e;
        return nullptr;
    }
    // The events in arrival order, each once per run of equal names: "TriggerEnter TriggerStay TriggerExit".
    std::string Sequence() const {
        std::string out;
        for (size_t i = 0; i < entries.size(); ++i)
            if (i == 0 || entries[i].event != entries[i - 1].event) out += (out.empty() ? "" : " ") + entries[i].event;
        return out;
    }

    void OnTriggerEnter(engine::Collider& c) override { Add("TriggerEnter", c); }
    void OnTriggerStay(engine::Collider& c) override { Add("TriggerStay", c); }
    void OnTriggerExit(engine::Collider& c) override { Add("TriggerExit", c); }
    void OnCollisionEnter(const engine::Collision& c) override { Add("CollisionEnter", c); }
    void OnCollisionStay(const engine::Collision& c) override { Add("CollisionStay", c); }
    void OnCollisionExit(const engine::Collision& c) override { Add("CollisionExit", c); }

    static inline int64_t nextSequence = 0;

private:
    struct PairState {
        int64_t lastStep = -1;  // step of the last event
        bool touching = false;  // the last event was Enter or Stay
    };
    using PairKey = std::pair<std::pair<uint64_t, uint64_t>, bool>;  // this collider, other, trigger

    void Add(const char* event, engine::Collider& other) {
        const engine::Collider* self = engine::PhysicsWorld::Of(scene()).callbackCollider();
        Check(event, self, other, true);
        entries.push_back({event, other.gameObject().name, Step(), ++nextSequence, {}, {}, other.gameObject().tag,
                           self ? self->gameObject().name : std::string()});
    }
    void Add(const char* event, const engine::Collision& c) {
        Check(event, &c.thisCollider, c.collider, false);
        entries.push_back({event, c.gameObject.name, Step(), ++nextSequence,
                           std::vector<engine::ContactPoint>(c.contacts.begin(), c.contacts.end()), c.relativeVelocity,
                           c.gameObject.tag, c.thisCollider.gameObject().name});
    }
    int64_t Step() const { return engine::PhysicsWorld::Of(scene()).stepCount(); }

    static uint64_t Key(const engine::Object* o) {
        if (!o) return 0;
        return (uint64_t(o->id().index) << 32) | o->id().generation;
    }

    void Check(const std::string& event, const engine::Collider* self, const engine::Collider& other, bool trigger) {
        const int64_t step = Step();
        PairState& pair = pairs_[{{Key(self), Key(&other)}, trigger}];
        const bool enter = event.ends_with("Enter"), exit = event.ends_with("Exit");
        const bool touchedLastStep = pair.touching && pair.lastStep == step - 1;
        const char* breach = nullptr;
        if (!self) breach = "arrived outside a physics callback";
        else if (pair.lastStep == step) breach = "is the pair's second event in one step";
        else if (enter && touchedLastStep) breach = "came for a pair that touched in the last step (expected Stay)";
        else if (!enter && !pair.touching) breach = "came for a pair that has not entered";
        else if (!enter && !touchedLastStep) breach = "came after a step without events for the pair";
        if (breach)
            ADD_FAILURE() << event << " on '" << gameObject().name << "' (collider on '"
                          << (self ? self->gameObject().name : "?") << "') from '" << other.gameObject().name
                          << "' in step " << step << " " << breach;
        pair.lastStep = step;
        pair.touching = !exit;
    }

    std::map<PairKey, PairState> pairs_;
};

enum class Body { None, Kinematic, Dynamic };

class PhysicsFixture : public testing_support::EngineFixture {
protected:
    engine::PhysicsWorld& world() { return engine::PhysicsWorld::Of(scene()); }

    // A box of full size `size` at `position`, optionally a trigger and with a rigid body.
    engine::GameObject& MakeBox(const std::string& name, const glm::vec3& position, const glm::vec3& size = glm::vec3(1.0f),
                                bool trigger = false, Body body = Body::None) {
        engine::GameObject& o = scene().CreateObject(name);
        o.transform().SetPosition(position);
        auto& box = o.AddComponent<engine::BoxCollider>();
        box.SetSize(size);
        box.SetTrigger(trigger);
        AddBody(o, body);
        return o;
    }

    engine::GameObject& MakeSphere(const std::string& name, const glm::vec3& position, float radius,
                                   bool trigger = false, Body body = Body::None) {
        engine::GameObject& o = scene().CreateObject(name);
        o.transform().SetPosition(position);
        auto& sphere = o.AddComponent<engine::SphereCollider>();
        sphere.SetRadius(radius);
        sphere.SetTrigger(trigger);
        AddBody(o, body);
        return o;
    }

    // A static ground slab tagged "Ground" whose top face is at y = `top`.
    engine::GameObject& MakeGround(float top = 0.0f) {
        engine::GameObject& g = MakeBox("Ground", glm::vec3(0, top - 0.5f, 0), glm::vec3(40, 1, 40));
        g.tag = "Ground";
        return g;
    }

    static void AddBody(engine::GameObject& o, Body body) {
        if (body == Body::None) return;
        auto& rb = o.AddComponent<engine::Rigidbody>();
        rb.SetKinematic(body == Body::Kinematic);
    }

    static EventLog& Log(engine::GameObject& o) {
        if (auto* log = o.GetComponent<EventLog>()) return *log;
        return o.AddComponent<EventLog>();
    }

    // Runs frames until `n` more physics steps have run.
    void Steps(int n) {
        const int64_t target = engine.fixedStepCount() + n;
        while (engine.fixedStepCount() < target) Frame();
    }
};

}  // namespace physics_test
