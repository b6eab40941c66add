// Which pairs report trigger and contact events, and the Enter/Stay/Exit sequence around
// enabling, disabling and destroying.
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::GameObject;

// A mover is placed beside a target, moved into it by its Transform for three steps, then moved
// out. The rows differ only in what the two sides are.
struct PairCase {
    // Becomes the last part of the test's name through the lambda at the end of the instantiation,
    // so each row needs a different one, made of letters, digits and underscores as gtest
    // requires.
    const char* name;
    bool moverTrigger;
    Body moverBody;
    bool targetTrigger;
    Body targetBody;
    bool kinematicContacts;
    // Compared with Sequence(), which folds repeats: a row lists one Stay although two are counted
    // below.
    const char* expected;  // the event sequence both sides see, "" for none
};

class PairEvents : public PhysicsFixture, public ::testing::WithParamInterface<PairCase> {};

// Both boxes are 1 wide and differ only in x. The target spans -0.5 to 0.5; the mover starts at
// -3.5 to -2.5, jumps to -0.2 to 0.8, an overlap of 0.7, and ends at 2.5 to 3.5, clear on the
// other side.
TEST_P(PairEvents, EnterStayExitFollowTheOverlap) {
    const PairCase& c = GetParam();
    world().SetGravity(glm::vec3(0.0f));  // dynamic rows stay where their Transform puts them
    world().SetKinematicContacts(c.kinematicContacts);
    GameObject& target = MakeBox("target", glm::vec3(0, 0, 0), glm::vec3(1), c.targetTrigger, c.targetBody);
    GameObject& mover = MakeBox("mover", glm::vec3(-3, 0, 0), glm::vec3(1), c.moverTrigger, c.moverBody);
    EventLog& targetLog = Log(target);
    EventLog& moverLog = Log(mover);

    // Steps with the boxes still apart, to show that nearness alone reports nothing.
    Steps(2);
    EXPECT_TRUE(moverLog.entries.empty());
    mover.transform().SetPosition(glm::vec3(0.3f, 0, 0));
    Steps(3);
    mover.transform().SetPosition(glm::vec3(3, 0, 0));
    // The Exit belongs to the first of these steps; the second would expose a repeated Exit or a
    // late Stay.
    Steps(2);

    EXPECT_EQ(moverLog.Sequence(), c.expected);
    EXPECT_EQ(targetLog.Sequence(), c.expected);
    // An expected "" has the terminator as its first character, so this is false for silent rows.
    // It also keeps front() away from an empty log.
    if (*c.expected) {
        // Enter in the first overlapping step, Stay in the two after, Exit in the step after that.
        const std::string kind = moverLog.entries.front().event.substr(0, moverLog.entries.front().event.size() - 5);
        // kind is the first event without its last five letters, so "TriggerEnter" gives "Trigger"
        // and "CollisionEnter" gives "Collision". The cut relies on the first entry being an
        // Enter.
        EXPECT_EQ(moverLog.Count(kind + "Enter"), 1);
        EXPECT_EQ(moverLog.Count(kind + "Stay"), 2);
        EXPECT_EQ(moverLog.Count(kind + "Exit"), 1);
        EXPECT_EQ(moverLog.entries.front().other, "target");
        EXPECT_EQ(targetLog.entries.front().other, "mover");
        EXPECT_EQ(moverLog.entries.front().thisCollider, "mover");  // triggers too: callbackCollider()
        EXPECT_EQ(targetLog.entries.front().thisCollider, "target");
    }
}

// The rows pin two rules. A pair with a trigger reports when at least one side has a body other
// than Body::None. A solid pair reports when one side is dynamic, or when kinematicContacts is on,
// as the two KinematicIntoStaticSolid rows show: the same sides give "" with the flag off and the
// Collision sequence with it on.
INSTANTIATE_TEST_SUITE_P(
    Pairs, PairEvents,
    ::testing::Values(
        PairCase{"KinematicIntoStaticTrigger", false, Body::Kinematic, true, Body::None, false,
                 "TriggerEnter TriggerStay TriggerExit"},
        PairCase{"KinematicTriggerOverStaticSolid", true, Body::Kinematic, false, Body::None, false,
                 "TriggerEnter TriggerStay TriggerExit"},
        PairCase{"TriggerWithBodyIntoStaticTrigger", true, Body::Kinematic, true, Body::None, false,
                 "TriggerEnter TriggerStay TriggerExit"},
        PairCase{"KinematicIntoKinematicTrigger", false, Body::Kinematic, true, Body::Kinematic, false,
                 "TriggerEnter TriggerStay TriggerExit"},
        PairCase{"DynamicIntoStaticTrigger", false, Body::Dynamic, true, Body::None, false,
                 "TriggerEnter TriggerStay TriggerExit"},
        PairCase{"StaticIntoStaticTrigger", false, Body::None, true, Body::None, false, ""},
        PairCase{"StaticTriggerIntoStaticTrigger", true, Body::None, true, Body::None, false, ""},
        PairCase{"StaticIntoStatic", false, Body::None, false, Body::None, false, ""},
        PairCase{"KinematicIntoStaticSolid", false, Body::Kinematic, false, Body::None, false, ""},
        PairCase{"KinematicIntoStaticSolidReported", false, Body::Kinematic, false, Body::None, true,
                 "CollisionEnter CollisionStay CollisionExit"},
        PairCase{"KinematicIntoDynamic", false, Body::Kinematic, false, Body::Dynamic, false,
                 "CollisionEnter CollisionStay CollisionExit"}),
    [](const ::testing::TestParamInfo<PairCase>& info) { return std::string(info.param.name); });

class Events : public PhysicsFixture {};

// The box is 1 high and starts with its centre at 2, so its underside has 1.5 m to fall and its
// centre comes to rest at 0.5.
TEST_F(Events, FallingBoxTouchesTheTaggedGroundAndKeepsTouching) {
    MakeGround(0.0f);
    GameObject& box = MakeBox("box", glm::vec3(0, 2, 0), glm::vec3(1), false, Body::Dynamic);
    EventLog& log = Log(box);
    EventLog& groundLog = Log(*scene().Find("Ground"));

    Steps(80);  // about 0.64 s to fall 1.5 m, then it rests

    // First() gives a null pointer when no such event was logged, so the assertion has to stop the
    // test before enter is read.
    const EventLog::Entry* enter = log.First("CollisionEnter");
    ASSERT_NE(enter, nullptr);
    EXPECT_EQ(enter->otherTag, "Ground");
    // Without this the loop below would pass on a contact list with nothing in it.
    ASSERT_FALSE(enter->contacts.empty());
    for (const engine::ContactPoint& p : enter->contacts) {
        EXPECT_LE(p.separation, 0.0f);
        EXPECT_NEAR(p.normal.y, 1.0f, 1e-3f);  // from the ground toward the box
        EXPECT_NEAR(p.point.y, 0.0f, 0.05f);
    }
    EXPECT_LT(enter->relativeVelocity.y, -4.0f);  // it was falling at about 5.5 m/s
    EXPECT_EQ(log.Count("CollisionEnter"), 1);
    EXPECT_EQ(log.Count("CollisionExit"), 0);  // resting contact does not flicker
    EXPECT_GT(log.Count("CollisionStay"), 30);
    EXPECT_EQ(log.entries.back().event, "CollisionStay");
    ASSERT_NE(groundLog.First("CollisionEnter"), nullptr);
    EXPECT_EQ(groundLog.First("CollisionEnter")->other, "box");
    // Each side gets the normal pointing from the other object toward itself, so the ground sees
    // -1 where the box saw +1.
    EXPECT_NEAR(groundLog.First("CollisionEnter")->contacts.front().normal.y, -1.0f, 1e-3f);
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.02f);
}

// A body that meets only static colliders falls through a kinematic slab, a trigger and a
// resting crate onto the ground, and none of them hears of it; one switched while it rests on
// another leaves that pair with Exit and drops to the ground.
TEST_F(Events, ABodyWithStaticContactsOnlyMeetsOnlyTheGround) {
    MakeGround(0.0f);
    GameObject& slab = MakeBox("slab", glm::vec3(0, 4, 0), glm::vec3(3, 0.2f, 3), false, Body::Kinematic);
    GameObject& zone = MakeBox("zone", glm::vec3(0, 2.5f, 0), glm::vec3(3, 1, 3), true);
    GameObject& crate = MakeBox("crate", glm::vec3(0, 0.5f, 0), glm::vec3(1), false, Body::Dynamic);
    GameObject& faller = MakeBox("faller", glm::vec3(0, 6, 0), glm::vec3(1), false, Body::Dynamic);
    MakeBox("base", glm::vec3(3, 0.5f, 0), glm::vec3(1), false, Body::Dynamic);
    GameObject& rider = MakeBox("rider", glm::vec3(3, 1.5f, 0), glm::vec3(1), false, Body::Dynamic);  // on the base
    EventLog& fallerLog = Log(faller);
    EventLog& slabLog = Log(slab);
    EventLog& zoneLog = Log(zone);
    EventLog& crateLog = Log(crate);
    EventLog& riderLog = Log(rider);
    // Set before the first step, so the faller never has a pair with the slab, the zone or the
    // crate that would need ending.
    faller.GetComponent<engine::Rigidbody>()->SetStaticContactsOnly(true);
    Steps(60);
    // The rider must really have met the base first, or the Exit expected later would have no pair
    // to come from.
    ASSERT_NE(riderLog.First("CollisionEnter"), nullptr);
    EXPECT_EQ(riderLog.First("CollisionEnter")->other, "base");

    rider.GetComponent<engine::Rigidbody>()->SetStaticContactsOnly(true);
    EXPECT_TRUE(rider.GetComponent<engine::Rigidbody>()->staticContactsOnly());
    Steps(80);

    EXPECT_NEAR(faller.transform().position().y, 0.5f, 0.05f);  // on the ground, inside the crate
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);   // not pushed aside
    // An empty log would satisfy the loop that follows without proving that the faller landed.
    ASSERT_FALSE(fallerLog.entries.empty());
    for (const EventLog::Entry& e : fallerLog.entries) EXPECT_EQ(e.other, "Ground") << e.event;
    // These logs may hold events about other objects, such as the crate resting on the ground, so
    // only the faller's name is ruled out.
    for (const EventLog* log : {&slabLog, &zoneLog, &crateLog})
        for (const EventLog::Entry& e : log->entries) EXPECT_NE(e.other, "faller") << e.event;
    EXPECT_NE(riderLog.Sequence().find("CollisionExit"), std::string::npos) << riderLog.Sequence();
    EXPECT_NEAR(rider.transform().position().y, 0.5f, 0.05f);  // dropped through the base
    EXPECT_EQ(riderLog.entries.back().other, "Ground");
}

// The sphere lies wholly inside the zone from the start, so the first step gives Enter and the
// second gives Stay with no movement needed.
TEST_F(Events, DisablingATriggerDropsItsPairsWithoutExitAndEnablingEntersAgain) {
    GameObject& zone = MakeBox("zone", glm::vec3(0), glm::vec3(2), true);
    GameObject& visitor = MakeSphere("visitor", glm::vec3(0.2f, 0, 0), 0.3f, false, Body::Kinematic);
    EventLog& log = Log(visitor);
    EventLog& dormant = visitor.AddComponent<EventLog>();
    dormant.SetEnabled(false);  // disabled components hear physics events too
    auto* trigger = zone.GetComponent<engine::BoxCollider>();

    Steps(2);
    EXPECT_EQ(log.Sequence(), "TriggerEnter TriggerStay");
    EXPECT_EQ(dormant.Sequence(), "TriggerEnter TriggerStay");
    trigger->SetEnabled(false);
    Steps(3);
    EXPECT_EQ(log.Sequence(), "TriggerEnter TriggerStay");  // no Exit, no further Stay
    // Sequence() folds repeats, so the raw number of entries is compared to show that one step
    // after enabling adds exactly one event.
    const int before = static_cast<int>(log.entries.size());
    trigger->SetEnabled(true);
    Steps(1);
    ASSERT_EQ(static_cast<int>(log.entries.size()), before + 1);
    EXPECT_EQ(log.entries.back().event, "TriggerEnter");

    zone.SetActive(false);  // deactivating the object drops them too
    Steps(2);
    EXPECT_EQ(log.Count("TriggerExit"), 0);
    zone.SetActive(true);
    Steps(1);
    EXPECT_EQ(log.entries.back().event, "TriggerEnter");
    // One Enter at the start, one after the collider was enabled again and one after the object
    // was reactivated.
    EXPECT_EQ(log.Count("TriggerEnter"), 3);
}

// Destroys (or disables) the other side when it enters.
class Remover : public engine::Component {
public:
    bool disableInstead = false;
    // Stays at -1 until the callback runs, which lets the test tell a removal from a callback that
    // never came.
    int64_t sequenceAtRemoval = -1;
    void OnTriggerEnter(engine::Collider& other) override {
        // The number is drawn from the counter shared with the logs before anything is removed, so
        // a log entry with a higher number was recorded after the removal began.
        sequenceAtRemoval = ++EventLog::nextSequence;
        if (disableInstead) other.SetEnabled(false);
        else engine::Destroy(other.gameObject());
    }
};

TEST_F(Events, ACallbackMayDestroyOrDisableTheOtherSide) {
    for (bool disable : {false, true}) {
        SCOPED_TRACE(disable ? "disable" : "destroy");
        // The second pass works at x = 10 because the first zone is still in the scene, spanning
        // -1 to 1, and must not touch the new victim.
        GameObject& zone = MakeBox(disable ? "zoneD" : "zone", glm::vec3(disable ? 10.0f : 0.0f, 0, 0), glm::vec3(2), true);
        auto& remover = zone.AddComponent<Remover>();
        remover.disableInstead = disable;
        // The victim sits inside and also logs twice, before and after the remover in order.
        GameObject& victim = MakeBox("victim", glm::vec3(zone.transform().position()), glm::vec3(0.5f), false, Body::Kinematic);
        EventLog& first = Log(victim);
        EventLog& second = victim.AddComponent<EventLog>();
        // A Ref turns false once its object is destroyed, so it can be tested afterwards where a
        // plain reference would dangle.
        engine::Ref<GameObject> ref(victim);

        Steps(3);

        EXPECT_GT(remover.sequenceAtRemoval, 0);
        for (const EventLog* log : {&first, &second})
            for (const EventLog::Entry& e : log->entries) {
                // A log may have heard Enter before the remover acted, or nothing at all. What it
                // may not hold is an event delivered after the removal, even one from the same
                // step.
                EXPECT_LT(e.sequence, remover.sequenceAtRemoval) << e.event;
                EXPECT_NE(e.event, "TriggerStay");
                EXPECT_NE(e.event, "TriggerExit");
            }
        EXPECT_EQ(static_cast<bool>(ref), disable);  // a destroyed victim is gone at the frame end
    }
}

// The root has no collider of its own: two spheres of radius 0.5 hang at x = -1 and x = 1, so the
// cart rests with its origin at 0.5.
TEST_F(Events, ChildCollidersOfABodyReportToTheChildAndToTheBody) {
    MakeGround(0.0f);
    GameObject& root = scene().CreateObject("cart");
    root.transform().SetPosition(glm::vec3(0, 1.5f, 0));
    for (float x : {-1.0f, 1.0f}) {
        GameObject& wheel = scene().CreateObject(x < 0 ? "left" : "right", &root.transform());
        wheel.transform().SetLocalPosition(glm::vec3(x, 0, 0));
        wheel.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
        Log(wheel);
    }
    // Added after the wheels, so the body has to take in child colliders that already exist.
    root.AddComponent<engine::Rigidbody>();
    EventLog& rootLog = Log(root);

    Steps(60);

    EXPECT_NEAR(root.transform().position().y, 0.5f, 0.05f);  // rests on its wheels
    EXPECT_EQ(rootLog.Count("CollisionEnter"), 2);              // one per wheel
    std::vector<std::string> wheels;
    for (const auto& e : rootLog.entries)
        if (e.event == "CollisionEnter") wheels.push_back(e.thisCollider);
    // Both wheels land together, and sorting keeps the check independent of which one is reported
    // first.
    std::sort(wheels.begin(), wheels.end());
    EXPECT_EQ(wheels, (std::vector<std::string>{"left", "right"}));
    // Log() on an object that already has a log returns that one; a fresh log would count zero
    // here.
    EXPECT_EQ(Log(*scene().Find("left")).Count("CollisionEnter"), 1);
    EXPECT_EQ(Log(*scene().Find("right")).Count("CollisionEnter"), 1);
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

// Does one structural change from inside physics callbacks, picked by its index.
class Meddler : public engine::Component {
public:
    // Selects the case in Act() and the slot in done, so it must stay within 0 to 9.
    int action = 0;
    int calls = 0;
    // Shared by all instances, because many of them are destroyed during the run and their own
    // counts would go with them.
    static inline int done[10] = {};
    void OnTriggerEnter(engine::Collider& other) override { Act(other); }
    void OnCollisionEnter(const engine::Collision& c) override { Act(c.collider); }
    void OnCollisionStay(const engine::Collision& c) override {
        // Stay arrives for every step of a resting contact, so it acts only while calls is below
        // 3. Enter events have no such limit.
        if (calls < 3) Act(c.collider);
    }

private:
    void Act(engine::Collider& other) {
        ++calls;
        // Counted before the switch, so an action that finds nothing to change, such as a missing
        // body in case 6, still counts as run.
        ++done[action];
        auto* rb = gameObject().GetComponent<engine::Rigidbody>();
        switch (action) {
        // Only objects tagged "Ground" are spared, which leaves the others something to land on;
        // the zone can be removed like any other object.
        case 0: if (!other.CompareTag("Ground")) engine::Destroy(other.gameObject()); break;
        // Removes the object whose callback is running. Destruction is queued, so Act() can still
        // return normally.
        case 1: engine::Destroy(gameObject()); break;
        case 2: if (auto* c = gameObject().GetComponent<engine::Collider>()) c->SetEnabled(false); break;
        case 3: if (rb) rb->SetKinematic(!rb->isKinematic()); break;
        // Turns a solid into a trigger or back, so an existing pair changes from contact events to
        // trigger events while being reported.
        case 4: if (auto* c = gameObject().GetComponent<engine::Collider>()) c->SetTrigger(!c->isTrigger()); break;
        // Runs on every call, so one object can gather several extra spheres.
        case 5: gameObject().AddComponent<engine::SphereCollider>().SetRadius(0.3f); break;
        // Removes the body alone and leaves the object with its colliders.
        case 6: if (rb) engine::Destroy(*rb); break;
        case 7: if (!other.CompareTag("Ground")) other.gameObject().SetActive(false); break;
        case 8: {
            engine::RaycastHit hit;
            // The hit is ignored; the point is to query the world while it is still delivering
            // events.
            engine::PhysicsWorld::Of(scene()).Raycast(transform().position(), glm::vec3(0, -1, 0), 5.0f, hit);
            break;
        }
        // Static colliders have no attached body, so the pointer is null when the other side is
        // the ground.
        case 9: if (auto* c = other.attachedRigidbody()) c->AddForce(glm::vec3(0, 50, 0), engine::ForceMode::Impulse); break;
        }
    }
};

TEST_F(Events, StructuralChangesInsideCallbacksKeepTheWorldConsistent) {
    MakeGround(0.0f);
    MakeBox("zone", glm::vec3(0, 1, 0), glm::vec3(8, 1, 8), true);
    for (int i = 0; i < 40; ++i) {
        // Five columns 1.1 apart and eight rows 1.2 apart keep the bodies from overlapping at the
        // start. For i = 7 this gives x = 0, y = 3.2 and z = 0.4, using integer division for the
        // row.
        const glm::vec3 p(float(i % 5) * 1.1f - 2.2f, 2.0f + float(i / 5) * 1.2f, float(i % 3) * 0.4f);
        GameObject& o = i % 2 ? MakeBox("b" + std::to_string(i), p, glm::vec3(0.6f), false, Body::Dynamic)
                              : MakeSphere("s" + std::to_string(i), p, 0.35f, false, Body::Dynamic);
        // Each action goes to four bodies. Since i and i % 10 are both even or both odd, even
        // actions run on spheres and odd ones on boxes.
        o.AddComponent<Meddler>().action = i % 10;
        Log(o);
    }
    for (int frame = 0; frame < 300; ++frame) {
        Frame();
        // Every enabled collider on an active object is in the world, and nothing else is.
        size_t live = 0;
        for (engine::Collider* c : scene().FindObjectsOfType<engine::Collider>())
            live += c->enabled() && !c->gameObject().destroyQueued() ? 1 : 0;
        size_t queued = 0;
        for (engine::Collider* c : scene().FindObjectsOfType<engine::Collider>())
            queued += c->enabled() && c->gameObject().destroyQueued() ? 1 : 0;
        // A collider whose object is queued for destruction may or may not have left the world
        // yet, so the count is held between two bounds: with 30 live and 2 queued, 30 to 32
        // passes.
        ASSERT_GE(world().colliderCount(), live) << "frame " << frame;
        ASSERT_LE(world().colliderCount(), live + queued) << "frame " << frame;
    }
    EXPECT_GT(world().stepCount(), 200);
    // An action that never ran would leave the checks above passing without having tested it.
    for (int a = 0; a < 10; ++a) EXPECT_GT(Meddler::done[a], 0) << "action " << a << " never ran";
}

}  // namespace
}  // namespace physics_test
