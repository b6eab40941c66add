#pragma once
// The physics tests' fixture: the headless engine plus helpers that build boxes and spheres
// and step whole physics steps, and a component that logs every physics event it receives.
#include <string>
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
    void Add(const char* event, engine::Collider& other) {
        entries.push_back({event, other.gameObject().name, Step(), ++nextSequence, {}, {}, other.gameObject().tag, {}});
    }
    void Add(const char* event, const engine::Collision& c) {
        entries.push_back({event, c.gameObject.name, Step(), ++nextSequence,
                           std::vector<engine::ContactPoint>(c.contacts.begin(), c.contacts.end()), c.relativeVelocity,
                           c.gameObject.tag, c.thisCollider.gameObject().name});
    }
    int64_t Step() const { return engine::PhysicsWorld::Of(scene()).stepCount(); }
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
