// Rigid bodies: kinematic switching, forces, bodies added and removed at run time, mesh
// colliders rewritten every frame, queries and bad input.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

#include "PhysicsFixture.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/core/Time.h"

namespace physics_test {
namespace {

using engine::GameObject;

// Pushes its body along +x with a continuous force every fixed step.
class Thruster : public engine::Component {
public:
    glm::vec3 force{0.0f};
    void FixedUpdate() override {
        if (auto* rb = gameObject().GetComponent<engine::Rigidbody>()) rb->AddForce(force);
    }
};

class Bodies : public PhysicsFixture {
protected:
    // Steps until the body sleeps (at most 6 s).
    void SettleAsleep(engine::Rigidbody& rb) {
        for (int i = 0; i < 300 && !rb.IsSleeping(); ++i) Steps(1);
        ASSERT_TRUE(rb.IsSleeping());
    }
    engine::MeshCollider& MakeSheet(glm::vec2 hole);  // below, with HoledSheet
};

TEST_F(Bodies, KinematicSwitchedToDynamicFallsAndLandsWhereTheForceTookIt) {
    MakeGround(0.0f);
    GameObject& box = MakeBox("box", glm::vec3(0, 5.5f, 0), glm::vec3(1), false, Body::Kinematic);
    auto& thruster = box.AddComponent<Thruster>();
    thruster.force = glm::vec3(8, 0, 0);  // 4 m/s² on 2 kg
    box.GetComponent<engine::Rigidbody>()->SetMass(2.0f);
    box.GetComponent<engine::Rigidbody>()->SetAngularDrag(0.0f);
    EventLog& log = Log(box);

    Steps(20);
    EXPECT_EQ(box.transform().position(), glm::vec3(0, 5.5f, 0));  // kinematic: forces ignored

    box.GetComponent<engine::Rigidbody>()->SetKinematic(false);
    glm::vec3 landed(0.0f);
    for (int i = 0; i < 200 && !log.First("CollisionEnter"); ++i) {
        Steps(1);
        landed = box.transform().position();
    }
    ASSERT_NE(log.First("CollisionEnter"), nullptr);
    // Both axes integrate the same way, so x / drop = a / g until touch-down: 5 m × 4 / 9.81.
    EXPECT_NEAR(landed.x, 5.0f * 4.0f / 9.81f, 0.12f);
    EXPECT_NEAR(landed.y, 0.5f, 0.1f);
}

TEST_F(Bodies, ABodySwitchedToDynamicRightAfterItsCreationFallsFreely) {
    for (int delay : {0, 1, 2, 3}) {
        SCOPED_TRACE(delay);
        GameObject& box = MakeBox("box" + std::to_string(delay), glm::vec3(4.0f * delay, 5, 0), glm::vec3(1), false,
                                  Body::Kinematic);
        Steps(delay);
        box.GetComponent<engine::Rigidbody>()->SetKinematic(false);
        Steps(25);  // 0.5 s of free fall: 1.2 m
        EXPECT_NEAR(box.transform().position().y, 5.0f - 0.5f * 9.81f * 0.5f * 0.5f, 0.1f);
        EXPECT_FALSE(box.GetComponent<engine::Rigidbody>()->IsSleeping());
    }
}

TEST_F(Bodies, ForceModesChangeVelocityAsDocumented) {
    world().SetGravity(glm::vec3(0.0f));
    GameObject& o = MakeSphere("ball", glm::vec3(0), 0.5f, false, Body::Dynamic);
    auto& rb = *o.GetComponent<engine::Rigidbody>();
    rb.SetMass(2.0f);
    rb.SetNeverSleep(true);
    rb.SetAngularDrag(0.0f);
    struct Mode {
        engine::ForceMode mode;
        float expectedDv;  // for an input of 1 along x, after one step
    };
    for (Mode m : {Mode{engine::ForceMode::Force, 0.02f / 2.0f}, Mode{engine::ForceMode::Acceleration, 0.02f},
                   Mode{engine::ForceMode::Impulse, 0.5f}, Mode{engine::ForceMode::VelocityChange, 1.0f}}) {
        Steps(1);  // the first round also builds the body
        rb.SetVelocity(glm::vec3(0.0f));
        rb.AddForce(glm::vec3(1, 0, 0), m.mode);
        Steps(1);
        EXPECT_NEAR(rb.velocity().x, m.expectedDv, 1e-5f) << static_cast<int>(m.mode);
    }
    // Torque as a velocity change turns it at exactly that rate; frozen rotation ignores it.
    rb.SetVelocity(glm::vec3(0.0f));
    rb.AddTorque(glm::vec3(0, 2, 0), engine::ForceMode::VelocityChange);
    Steps(1);
    EXPECT_NEAR(rb.angularVelocity().y, 2.0f, 1e-4f);
    rb.SetAngularDrag(1.0f);  // drag takes e^-1 of it per second: 0.02 s → a factor 0.980
    Steps(1);
    EXPECT_NEAR(rb.angularVelocity().y, 2.0f * std::exp(-0.02f), 1e-3f);
    rb.SetAngularVelocity(glm::vec3(0.0f));
    rb.SetConstraints(engine::FreezeRotation | engine::FreezePositionY);
    rb.AddTorque(glm::vec3(1, 1, 1), engine::ForceMode::Impulse);
    rb.AddForce(glm::vec3(0, 5, 0), engine::ForceMode::VelocityChange);
    Steps(1);
    EXPECT_EQ(rb.angularVelocity(), glm::vec3(0.0f));
    EXPECT_EQ(rb.velocity().y, 0.0f);

    // A force added before the body exists is kept for its first step.
    GameObject& late = MakeSphere("late", glm::vec3(5, 0, 0), 0.5f, false, Body::Dynamic);
    late.GetComponent<engine::Rigidbody>()->AddForce(glm::vec3(0, 0, 3), engine::ForceMode::VelocityChange);
    Steps(1);
    EXPECT_NEAR(late.GetComponent<engine::Rigidbody>()->velocity().z, 3.0f, 1e-5f);
}

// Moves its object along +x at a fixed speed every frame (as game code drives a kinematic body).
class Conveyor : public engine::Component {
public:
    float speed = 5.0f;
    void Update() override { transform().Translate(glm::vec3(speed * engine::Time::deltaTime(), 0, 0)); }
};

TEST_F(Bodies, KinematicBodyMovedByItsTransformPushesWithTheSpeedOfTheMove) {
    world().SetGravity(glm::vec3(0.0f));
    GameObject& paddle = MakeBox("paddle", glm::vec3(-3, 0, 0), glm::vec3(1), false, Body::Kinematic);
    paddle.AddComponent<Conveyor>();
    GameObject& ball = MakeSphere("ball", glm::vec3(0, 0, 0), 0.25f, false, Body::Dynamic);
    Steps(60);
    // Hit by a 5 m/s wall, the ball leaves at about the wall's speed or faster (no bounce).
    EXPECT_GT(ball.GetComponent<engine::Rigidbody>()->velocity().x, 4.0f);
    EXPECT_GT(ball.transform().position().x, paddle.transform().position().x + 0.7f);
}

TEST_F(Bodies, GameCodeTeleportsDynamicBodiesAndScalesColliders) {
    MakeGround(0.0f);
    GameObject& box = MakeBox("box", glm::vec3(0, 0.5f, 0), glm::vec3(1), false, Body::Dynamic);
    Steps(10);
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.02f);

    box.transform().SetPosition(glm::vec3(4, 3, 0));  // teleport: it falls from there
    box.transform().SetLocalScale(glm::vec3(2.0f));    // ... as a 2 m box
    Steps(1);
    EXPECT_NEAR(box.transform().position().x, 4.0f, 1e-4f);
    EXPECT_LT(box.transform().position().y, 3.0f);
    Steps(90);
    EXPECT_NEAR(box.transform().position().y, 1.0f, 0.03f);  // rests on its scaled half height

    GameObject& pillar = MakeBox("pillar", glm::vec3(-4, 1, 0), glm::vec3(1, 2, 1));  // static
    pillar.transform().SetLocalScale(glm::vec3(1, 0.5f, 1));  // now 1 m tall: top at y = 1.5
    engine::RaycastHit hit;
    ASSERT_TRUE(world().Raycast(glm::vec3(-4, 5, 0), glm::vec3(0, -1, 0), 10.0f, hit));
    EXPECT_NEAR(hit.point.y, 1.5f, 1e-3f);
}

// A sleeping body that shrinks wakes and settles on its new size (its old contacts held it at the
// old one); one squashed and stretched every frame stays on the ground.
TEST_F(Bodies, ScalingABodyKeepsItOnTheGround) {
    MakeGround(0.0f);
    GameObject& box = MakeBox("box", glm::vec3(0, 0.5f, 0), glm::vec3(1), false, Body::Dynamic);
    auto& rb = *box.GetComponent<engine::Rigidbody>();
    SettleAsleep(rb);

    box.transform().SetLocalScale(glm::vec3(0.5f));
    Steps(40);
    EXPECT_NEAR(box.transform().position().y, 0.25f, 0.02f);

    float fastest = 0.0f;
    for (int f = 0; f <= 60; ++f) {
        const float t = 1.0f - std::abs(static_cast<float>(f) / 30.0f - 1.0f);  // 0 .. 1 .. 0
        box.transform().SetLocalScale(glm::vec3(0.5f - 0.25f * t, 0.5f + 0.2f * t, 0.5f - 0.25f * t));
        Frame();
        fastest = std::max(fastest, glm::length(rb.velocity()));
    }
    Steps(30);
    EXPECT_LT(fastest, 2.0f);
    EXPECT_NEAR(box.transform().position().y, 0.25f, 0.02f);
}

TEST_F(Bodies, RigidbodyAddedAndRemovedAtRunTime) {
    MakeGround(0.0f);
    GameObject& crate = MakeBox("crate", glm::vec3(0, 3, 0));
    EventLog& log = Log(crate);
    Steps(10);
    EXPECT_EQ(crate.transform().position().y, 3.0f);  // static: no fall, no events
    EXPECT_TRUE(log.entries.empty());

    auto& rb = crate.AddComponent<engine::Rigidbody>();
    Steps(80);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
    ASSERT_NE(log.First("CollisionEnter"), nullptr);
    EXPECT_EQ(log.First("CollisionEnter")->otherTag, "Ground");

    engine::Destroy(rb);
    Frame();  // torn down at the end of this frame
    crate.transform().SetPosition(glm::vec3(0, 4, 0));
    const size_t events = log.entries.size();
    Steps(20);
    EXPECT_EQ(crate.transform().position().y, 4.0f);  // static again: it stays where it was put
    // Static against static: the ground pair ends (its Exit, if any, comes at once) and nothing follows.
    for (size_t i = events; i < log.entries.size(); ++i) EXPECT_EQ(log.entries[i].event, "CollisionExit");
    EXPECT_EQ(world().bodyCount(), 0u);
}

// A square sheet at y = 0 over [-5, 5]² with a square opening of half width 1 around `hole`.
struct HoledSheet {
    static std::vector<glm::vec3> Vertices(glm::vec2 hole) {
        return {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5},
                {hole.x - 1, 0, hole.y - 1}, {hole.x + 1, 0, hole.y - 1}, {hole.x + 1, 0, hole.y + 1}, {hole.x - 1, 0, hole.y + 1}};
    }
    static std::vector<uint32_t> Indices() {
        std::vector<uint32_t> idx;
        for (uint32_t k = 0; k < 4; ++k) {  // each side: outer edge k..k+1 to inner edge k+4..k+5
            const uint32_t o0 = k, o1 = (k + 1) % 4, i0 = 4 + k, i1 = 4 + (k + 1) % 4;
            idx.insert(idx.end(), {o0, i1, o1, o0, i0, i1});
        }
        return idx;
    }
};

engine::MeshCollider& Bodies::MakeSheet(glm::vec2 hole) {
    auto& mesh = scene().CreateObject("sheet").AddComponent<engine::MeshCollider>();
    mesh.SetMesh(HoledSheet::Vertices(hole), HoledSheet::Indices());
    return mesh;
}

TEST_F(Bodies, BodyFallsThroughTheMeshOpeningOnlyAfterItMovedUnderIt) {
    auto& mesh = MakeSheet({-3, 0});
    GameObject& ball = MakeSphere("ball", glm::vec3(3, 0.3f, 0), 0.3f, false, Body::Dynamic);
    ball.GetComponent<engine::Rigidbody>()->SetNeverSleep(true);
    EventLog& log = Log(ball);

    Steps(50);
    EXPECT_NEAR(ball.transform().position().y, 0.3f, 0.02f);  // rests on the sheet
    ASSERT_NE(log.First("CollisionEnter"), nullptr);

    // Move the opening halfway, still beside the ball, then under it, one frame at a time.
    for (float x = -3.0f; x <= 0.01f; x += 0.5f) {
        mesh.UpdateVertices(HoledSheet::Vertices({x, 0}));
        Frame();
    }
    EXPECT_NEAR(ball.transform().position().y, 0.3f, 0.02f);
    EXPECT_EQ(log.Count("CollisionExit"), 0);  // refits keep the pair: Stay, not a new Enter
    EXPECT_EQ(log.Count("CollisionEnter"), 1);

    mesh.UpdateVertices(HoledSheet::Vertices({3, 0}));
    Steps(40);
    EXPECT_LT(ball.transform().position().y, -1.0f);
    EXPECT_EQ(log.entries.back().event, "CollisionExit");
}

TEST_F(Bodies, ARefitWakesOnlyWhatItChangedTheGroundUnder) {
    auto& mesh = MakeSheet({-3, 0});
    GameObject& crate = MakeBox("crate", glm::vec3(3, 0.25f, 0), glm::vec3(0.5f), false, Body::Dynamic);
    auto& rb = *crate.GetComponent<engine::Rigidbody>();
    EventLog& log = Log(crate);
    SettleAsleep(rb);
    mesh.UpdateVertices(HoledSheet::Vertices({-3, 0}));  // the same vertices: nothing changes
    Steps(2);
    EXPECT_TRUE(rb.IsSleeping());

    // Every triangle of the sheet reaches the opening, so the crate's triangles change too, but
    // the ground under it stays where it was: it sleeps on and keeps its contacts.
    for (float x = -2.5f; x <= 0.0f; x += 0.5f) {
        mesh.UpdateVertices(HoledSheet::Vertices({x, 0}));
        Steps(1);
        EXPECT_TRUE(rb.IsSleeping()) << "opening at x " << x;
    }
    EXPECT_EQ(log.Count("CollisionExit"), 0);
    EXPECT_EQ(log.entries.back().event, "CollisionStay");

    mesh.UpdateVertices(HoledSheet::Vertices({3, 0}));  // under it: it wakes and falls
    Steps(40);
    EXPECT_LT(crate.transform().position().y, -1.0f);
}

// Crates stacked two high beside an opening that moves every frame settle and fall asleep as on
// ground that stands still: the refits leave their contacts alone.
TEST_F(Bodies, StacksBesideAMovingOpeningComeToRest) {
    auto& mesh = MakeSheet({-2.5f, 0});
    std::vector<engine::Rigidbody*> crates;
    for (float z : {-3.0f, 0.0f, 3.0f})
        for (float y : {0.3f, 0.9f})
            crates.push_back(
                MakeBox("crate", glm::vec3(3.2f, y, z), glm::vec3(1.2f, 0.6f, 0.8f), false, Body::Dynamic).GetComponent<engine::Rigidbody>());
    float fastest = 0.0f;
    for (int f = 0; f < 240; ++f) {
        mesh.UpdateVertices(HoledSheet::Vertices({-2.5f + std::sin(0.05f * static_cast<float>(f)), 0}));
        Frame();
        if (f >= 120)
            for (engine::Rigidbody* rb : crates) fastest = std::max(fastest, glm::length(rb->velocity()));
    }
    EXPECT_LT(fastest, 0.05f);
    for (engine::Rigidbody* rb : crates) EXPECT_TRUE(rb->IsSleeping());
    EXPECT_EQ(world().awakeBodyCount(), 0u);
}

// What the ground does under things at rest: rising under a sleeping crate wakes it and lifts it;
// the opening moving under a resting trigger ends its pair, and moving away again starts it anew.
TEST_F(Bodies, ARefitReachesSleepingBodiesAndRestingTriggers) {
    auto& mesh = MakeSheet({-3, 0});
    GameObject& crate = MakeBox("crate", glm::vec3(3, 0.25f, 3), glm::vec3(0.5f), false, Body::Dynamic);
    auto& rb = *crate.GetComponent<engine::Rigidbody>();
    GameObject& probe = MakeSphere("probe", glm::vec3(3, 0.2f, -3), 0.25f, true, Body::Kinematic);
    EventLog& probeLog = Log(probe);
    SettleAsleep(rb);
    ASSERT_EQ(probeLog.Count("TriggerEnter"), 1);

    std::vector<glm::vec3> raised = HoledSheet::Vertices({-3, 0});
    for (glm::vec3& v : raised) v.y += 0.2f;
    mesh.UpdateVertices(raised);
    Steps(30);
    EXPECT_NEAR(crate.transform().position().y, 0.45f, 0.03f);
    mesh.UpdateVertices(HoledSheet::Vertices({-3, 0}));

    mesh.UpdateVertices(HoledSheet::Vertices({3, -3}));  // the opening under the probe
    Steps(2);
    EXPECT_EQ(probeLog.Count("TriggerExit"), 1);
    mesh.UpdateVertices(HoledSheet::Vertices({-3, 0}));  // and away again
    Steps(2);
    EXPECT_EQ(probeLog.Count("TriggerEnter"), 2);
    EXPECT_EQ(probeLog.entries.back().event, "TriggerStay");
}

// The hole's order: the opening is rewritten in FixedUpdate, right before a step, and that step
// already collides with it; what a landing creates in its callback takes part from the next step.
class HoleOpener : public engine::Component {
public:
    engine::MeshCollider* mesh = nullptr;
    glm::vec2 moveTo{0.0f};
    bool armed = false;
    int64_t openedForStep = -1;
    void FixedUpdate() override {
        if (!armed) return;
        armed = false;
        mesh->UpdateVertices(HoledSheet::Vertices(moveTo));
        openedForStep = engine::PhysicsWorld::Of(scene()).stepCount() + 1;
    }
};

class ItemDropper : public engine::Component {
public:
    int64_t landedInStep = -1;
    engine::Ref<GameObject> item;
    void OnCollisionEnter(const engine::Collision& c) override {
        if (!c.gameObject.CompareTag("Ground") || item) return;
        landedInStep = engine::PhysicsWorld::Of(scene()).stepCount();
        GameObject& o = scene().CreateObject("item");
        o.transform().SetPosition(transform().position());
        auto& sphere = o.AddComponent<engine::SphereCollider>();
        sphere.SetRadius(1.0f);
        sphere.SetTrigger(true);
        o.AddComponent<EventLog>();
        item = engine::Ref<GameObject>(o);
    }
};

TEST_F(Bodies, AMeshRewrittenInFixedUpdateIsWhatTheSameStepCollidesWith) {
    auto& mesh = MakeSheet({-3, 0});
    MakeGround(-3.0f);
    GameObject& ball = MakeSphere("ball", glm::vec3(3, 0.3f, 0), 0.3f, false, Body::Dynamic);
    auto& rb = *ball.GetComponent<engine::Rigidbody>();
    EventLog& log = Log(ball);
    auto& dropper = ball.AddComponent<ItemDropper>();
    auto& opener = scene().CreateObject("hole").AddComponent<HoleOpener>();
    opener.mesh = &mesh;
    Steps(40);
    ASSERT_NEAR(ball.transform().position().y, 0.3f, 0.02f);

    opener.moveTo = {3, 0};
    opener.armed = true;
    Steps(1);
    ASSERT_EQ(opener.openedForStep, world().stepCount());
    EXPECT_LT(rb.velocity().y, -0.15f);  // this step's gravity went unopposed: about -0.196 m/s
    EXPECT_EQ(log.entries.back().event, "CollisionExit");
    EXPECT_EQ(log.entries.back().step, opener.openedForStep);

    Steps(60);
    ASSERT_GT(dropper.landedInStep, 0);
    ASSERT_TRUE(dropper.item);
    const EventLog& itemLog = *dropper.item->GetComponent<EventLog>();
    ASSERT_NE(itemLog.First("TriggerEnter"), nullptr);
    EXPECT_EQ(itemLog.First("TriggerEnter")->other, "ball");
    EXPECT_EQ(itemLog.First("TriggerEnter")->step, dropper.landedInStep + 1);
}

TEST_F(Bodies, RaycastAndOverlapFindColliders) {
    MakeGround(0.0f);
    MakeBox("zone", glm::vec3(0, 2, 0), glm::vec3(1), true);
    GameObject& crate = MakeBox("crate", glm::vec3(5, 1, 0), glm::vec3(2), false, Body::Kinematic);

    engine::RaycastHit hit;
    ASSERT_TRUE(world().Raycast(glm::vec3(0, 5, 0), glm::vec3(0, -2, 0), 10.0f, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Ground");  // the trigger is skipped by default
    EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    ASSERT_TRUE(world().Raycast(glm::vec3(0, 5, 0), glm::vec3(0, -1, 0), 10.0f, hit, engine::QueryTriggers::Collide));
    EXPECT_EQ(hit.collider->gameObject().name, "zone");
    EXPECT_FALSE(world().Raycast(glm::vec3(0, 5, 0), glm::vec3(0, 1, 0), 10.0f, hit));

    // Queries see a Transform moved this frame.
    crate.transform().SetPosition(glm::vec3(-5, 1, 0));
    std::vector<engine::Collider*> found;
    EXPECT_EQ(world().OverlapSphere(glm::vec3(-5, 2.2f, 0), 0.5f, found), 1u);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->gameObject().name, "crate");
    EXPECT_EQ(found[0]->attachedRigidbody(), crate.GetComponent<engine::Rigidbody>());
}

TEST_F(Bodies, BadInputIsRejectedWithAClearError) {
    GameObject& o = MakeBox("thing", glm::vec3(0), glm::vec3(1), false, Body::Dynamic);
    auto& rb = *o.GetComponent<engine::Rigidbody>();
    auto& box = *o.GetComponent<engine::BoxCollider>();
    auto& mesh = scene().CreateObject("mesh").AddComponent<engine::MeshCollider>();
    auto& sphere = scene().CreateObject("sphere").AddComponent<engine::SphereCollider>();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    engine::RaycastHit hit;
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"zero mass", [&] { rb.SetMass(0.0f); }},
        {"negative drag", [&] { rb.SetDrag(-1.0f); }},
        {"nan force", [&] { rb.AddForce(glm::vec3(nan, 0, 0)); }},
        {"flat box", [&] { box.SetSize(glm::vec3(1, 0, 1)); }},
        {"negative radius", [&] { sphere.SetRadius(-0.5f); }},
        {"partial triangle", [&] { mesh.SetMesh({{0, 0, 0}, {1, 0, 0}}, {0, 1}); }},
        {"index out of range", [&] { mesh.SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 3}); }},
        {"vertex count changed", [&] {
             mesh.SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2});
             mesh.UpdateVertices(std::vector<glm::vec3>(4));
         }},
        {"zero ray", [&] { world().Raycast(glm::vec3(0), glm::vec3(0), 1.0f, hit); }},
        {"negative overlap radius", [&] {
             std::vector<engine::Collider*> out;
             world().OverlapSphere(glm::vec3(0), -1.0f, out);
         }},
    };
    for (const auto& [name, call] : cases) {
        SCOPED_TRACE(name);
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const std::invalid_argument& e) {
            EXPECT_GT(std::string(e.what()).size(), 10u);
        }
    }
    EXPECT_EQ(rb.mass(), 1.0f);  // rejected values leave the old ones
    EXPECT_EQ(box.size(), glm::vec3(1));
}

// A hard throw with a big torque on a light item: the spin is capped (7 rad/s by default), so the
// item tumbles instead of whirling fast enough for its contacts to fling it off the ground.
TEST_F(Bodies, SpinIsCappedAtTheBodysLargestAngularVelocity) {
    world().SetGravity(glm::vec3(0.0f));
    GameObject& item = MakeBox("item", glm::vec3(0), glm::vec3(0.4f, 0.2f, 0.8f), false, Body::Dynamic);
    auto& rb = *item.GetComponent<engine::Rigidbody>();
    rb.SetNeverSleep(true);
    rb.SetAngularDrag(0.0f);
    Steps(1);
    rb.AddTorque(glm::vec3(2000, -2000, 2000));
    Steps(1);
    EXPECT_NEAR(glm::length(rb.angularVelocity()), 7.0f, 1e-3f);
    rb.SetMaxAngularVelocity(50.0f);
    rb.AddTorque(glm::vec3(2000, -2000, 2000));
    Steps(1);
    // Capped before the step turns it (the turn of a lopsided box trades a little spin between axes).
    EXPECT_LE(glm::length(rb.angularVelocity()), 50.0f + 1e-2f);
    EXPECT_GT(glm::length(rb.angularVelocity()), 45.0f);
    EXPECT_THROW(rb.SetMaxAngularVelocity(0.0f), std::invalid_argument);
}

// An item thrown from the ground with a hard spin (the landing scatter): the contacts see only the
// capped spin, so the throw lifts it by the force's few metres per second instead of flinging it.
TEST_F(Bodies, AHardSpinOnTheGroundDoesNotLaunchTheBody) {
    MakeGround(0.0f);
    GameObject& item = MakeBox("item", glm::vec3(0, 0.15f, 0), glm::vec3(0.5f, 0.3f, 0.3f), false, Body::Dynamic);
    auto& rb = *item.GetComponent<engine::Rigidbody>();
    rb.AddForce(glm::vec3(60, 300, -40));  // 6.2 m/s for one step
    rb.AddTorque(glm::vec3(2000, -1500, 1800));
    float fastest = 0.0f;
    for (int i = 0; i < 30; ++i) {
        Steps(1);
        fastest = std::max(fastest, glm::length(rb.velocity()));
        EXPECT_LE(glm::length(rb.angularVelocity()), 7.0f + 1e-3f);
    }
    EXPECT_LT(fastest, 8.0f);
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

// Each shape is dropped on the ground and comes to rest on its lowest extent; a trigger falls
// through it (no contact response).
struct ShapeCase {
    const char* name;
    std::function<void(engine::GameObject&)> build;
    float restingY;  // centre height at rest, or below -1 for "fell through"
};

class Shapes : public PhysicsFixture, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(Shapes, RestOnTheirLowestExtent) {
    MakeGround(0.0f);
    GameObject& o = scene().CreateObject(GetParam().name);
    o.transform().SetPosition(glm::vec3(0, 3, 0));
    GetParam().build(o);
    auto& rb = o.AddComponent<engine::Rigidbody>();
    rb.SetConstraints(engine::FreezeRotation);  // no tipping over: the extent stays the same
    Steps(120);
    if (GetParam().restingY < -1.0f) EXPECT_LT(o.transform().position().y, -1.0f);
    else EXPECT_NEAR(o.transform().position().y, GetParam().restingY, 0.03f);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, Shapes,
    ::testing::Values(
        ShapeCase{"TallBox", [](GameObject& o) { o.AddComponent<engine::BoxCollider>().SetSize({1, 2, 1}); }, 1.0f},
        ShapeCase{"ScaledSphere",
                  [](GameObject& o) {
                      o.transform().SetLocalScale(glm::vec3(2.0f));
                      o.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
                  },
                  1.0f},
        ShapeCase{"OffsetSphere",
                  [](GameObject& o) {
                      auto& s = o.AddComponent<engine::SphereCollider>();
                      s.SetRadius(0.5f);
                      s.SetCenter({0, -1, 0});  // the origin rides 1 m above the ball
                  },
                  1.5f},
        ShapeCase{"StandingCapsule",
                  [](GameObject& o) {
                      auto& c = o.AddComponent<engine::CapsuleCollider>();
                      c.SetRadius(0.25f);
                      c.SetHeight(2.0f);
                  },
                  1.0f},
        ShapeCase{"LyingCapsule",
                  [](GameObject& o) {
                      auto& c = o.AddComponent<engine::CapsuleCollider>();
                      c.SetRadius(0.25f);
                      c.SetHeight(2.0f);
                      c.SetDirection(engine::CapsuleCollider::Direction::X);
                  },
                  0.25f},
        ShapeCase{"Trigger",
                  [](GameObject& o) {
                      auto& b = o.AddComponent<engine::BoxCollider>();
                      b.SetTrigger(true);
                  },
                  -2.0f}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace physics_test
