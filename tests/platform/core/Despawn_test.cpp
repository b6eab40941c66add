// Despawning ends an object's life without freeing it: old references, routines, tweens and
// event handlers of that life read as gone, while the object, its fields and its place remain
// for the next life; physics and rendering take it back on reactivation.
#include <gtest/gtest.h>

#include "platform/core/Despawn.h"
#include "platform/core/Event.h"
#include "platform/core/Scene.h"
#include "platform/core/Tween.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

struct Life : Component {
    int enables = 0, starts = 0, steps = 0;
    int payload = 7;
    void OnEnable() override { ++enables; }
    void Start() override { ++starts; }
    Routine Walk() {
        for (;;) {
            ++steps;
            co_await NextFrame();
        }
    }
};

struct Label : Component {};

// What a template wires between its own parts, and one Ref to something outside.
struct Wired : Component {
    Ref<Label> label;
    Ref<Transform> labelPlace;
    Ref<Wired> self;
    Ref<GameObject> outside;
    void OnDespawn(const IdRemap& remap) override {
        remap.Move(label);
        remap.Move(labelPlace);
        remap.Move(self);
        remap.Move(outside);
    }
};

struct Sensor : Component {
    int enters = 0;
    void OnTriggerEnter(Collider&) override { ++enters; }
};

class DespawnTest : public testing_support::EngineFixture {};

TEST_F(DespawnTest, TheOldLifeReadsAsGoneAndTheNextLifeKeepsTheObject) {
    GameObject& o = scene().CreateObject("Pooled");
    GameObject& child = scene().CreateObject("Child", &o.transform());
    Life& life = o.AddComponent<Life>();
    Frame();
    Ref<GameObject> oldObject(o);
    Ref<Transform> oldChild(child.transform());
    Ref<Life> oldLife(life);
    life.StartRoutine(life.Walk());
    float tweened = 0.0f;
    scene().tweens().Play(TweenSettings(&o, 0.0f, 1.0f, 10.0f).OnUpdate([&](float v) { tweened = v; }));
    Event<> ping;
    int pinged = 0;
    ping.Add(life, [&] { ++pinged; });
    Frames(2);
    const int stepsBefore = life.steps;
    const size_t objects = scene().objectCount();

    Despawn(o);
    EXPECT_FALSE(o.activeSelf());
    EXPECT_FALSE(oldObject);
    EXPECT_FALSE(oldChild);
    EXPECT_FALSE(oldLife);
    EXPECT_EQ(scene().objectCount(), objects);  // nothing was freed

    o.SetActive(true);  // the next life
    const float tweenedAtDespawn = tweened;
    Frames(3);
    EXPECT_EQ(life.steps, stepsBefore);   // the old routine never resumed
    EXPECT_EQ(tweened, tweenedAtDespawn);  // the old tween is dead
    ping.Invoke();
    EXPECT_EQ(pinged, 0);                  // so is the old subscription
    EXPECT_EQ(life.enables, 2);
    EXPECT_EQ(life.starts, 1);  // a component starts once; per-life setup goes in OnEnable
    EXPECT_EQ(life.payload, 7);
    EXPECT_EQ(child.transform().parent(), &o.transform());
    EXPECT_TRUE(Ref<Life>(life));  // a reference taken now works
}

TEST_F(DespawnTest, RefsWiredBetweenTheObjectsOwnPartsFollowItIntoEveryNextLife) {
    GameObject& o = scene().CreateObject("Pooled");
    GameObject& part = scene().CreateObject("Part", &o.transform());
    GameObject& other = scene().CreateObject("Other");
    Label& label = part.AddComponent<Label>();
    Wired& wired = o.AddComponent<Wired>();
    wired.label = &label;
    wired.labelPlace = &part.transform();
    wired.self = &wired;
    wired.outside = &other;
    Frame();
    for (int life = 0; life < 3; ++life) {
        if (life == 2)  // a big hierarchy, as well as a template's handful of parts
            for (int i = 0; i < 40; ++i) scene().CreateObject("Filler", &o.transform()).AddComponent<Label>();
        Ref<Label> heldFromOutside(label);
        Despawn(o);
        EXPECT_FALSE(heldFromOutside) << life;
        EXPECT_EQ(wired.label.get(), &label) << life;
        EXPECT_EQ(wired.labelPlace.get(), &part.transform()) << life;
        EXPECT_EQ(wired.self.get(), &wired) << life;
        EXPECT_EQ(wired.outside.get(), &other) << life;  // not part of it: left as it was
        o.SetActive(true);
        Frame();
    }
    // A Ref the component kept from an older life, or to something that died, stays gone.
    Ref<Label> twoLivesAgo(label);
    Despawn(o);
    Despawn(o);
    GameObject& doomed = scene().CreateObject("Doomed");
    wired.outside = &doomed;
    Destroy(doomed);
    Frame();
    wired.label = twoLivesAgo;
    Despawn(o);
    EXPECT_FALSE(wired.label);
    EXPECT_FALSE(wired.outside);
}

// What the scene had pending for the life that ended still happens: a part destroyed just before
// the despawn is torn down at the frame's end.
TEST_F(DespawnTest, WhatTheSceneHadPendingForTheObjectStillHappens) {
    GameObject& o = scene().CreateObject("Pooled");
    o.AddComponent<Life>();
    GameObject& part = scene().CreateObject("Part", &o.transform());
    Life& doomedComponent = o.AddComponent<Life>();
    Frame();
    Destroy(part);
    Destroy(doomedComponent);
    Despawn(o);
    Frame();
    EXPECT_TRUE(o.transform().children().empty());
    EXPECT_EQ(o.components().size(), 1u);
}

// Lends a copy that has not started yet, gives it back and lends it again, all within one Start.
struct Lender : Component {
    GameObject* copy = nullptr;
    void Start() override {
        Despawn(*copy);
        copy->SetActive(true);
    }
};

TEST_F(DespawnTest, ACopyGivenBackBeforeItsFirstFrameStillStartsOnceInItsNextLife) {
    // Given back and lent again before any frame, twice.
    GameObject& o = scene().CreateObject("Pooled");
    Life& life = o.AddComponent<Life>();
    Despawn(o);
    o.SetActive(true);
    Despawn(o);
    o.SetActive(true);
    Frame();
    EXPECT_EQ(life.starts, 1);
    Despawn(o);
    o.SetActive(true);
    Frame();
    EXPECT_EQ(life.starts, 1) << "a component starts once, whatever its lives";

    // Given back during the start step that was about to start it: it starts in the same step.
    GameObject& lenderObject = scene().CreateObject("Lender");
    GameObject& copy = scene().CreateObject("Copy");
    Lender& lender = lenderObject.AddComponent<Lender>();
    Life& copied = copy.AddComponent<Life>();
    lender.copy = &copy;
    Frame();
    EXPECT_EQ(copied.starts, 1);
}

TEST_F(DespawnTest, AReactivatedTriggerSensesAgainAndAQueuedDestroyIsLeftAlone) {
    GameObject& box = scene().CreateObject("Box");
    box.AddComponent<BoxCollider>().SetTrigger(true);
    Sensor& sensor = box.AddComponent<Sensor>();
    GameObject& mover = scene().CreateObject("Mover");
    mover.transform().SetPosition({5, 0, 0});
    mover.AddComponent<BoxCollider>();
    mover.AddComponent<Rigidbody>().SetKinematic(true);
    Frames(3);
    mover.transform().SetPosition({0, 0, 0});
    Frames(3);
    EXPECT_EQ(sensor.enters, 1);

    Despawn(box);
    Frames(3);
    box.SetActive(true);
    Frames(3);
    EXPECT_EQ(sensor.enters, 2);  // the pair starts afresh in the next life

    GameObject& doomed = scene().CreateObject("Doomed");
    Ref<GameObject> ref(doomed);
    Destroy(doomed);
    Despawn(doomed);
    EXPECT_TRUE(ref);  // untouched until the frame ends
    Frame();
    EXPECT_FALSE(ref);
}

}  // namespace
