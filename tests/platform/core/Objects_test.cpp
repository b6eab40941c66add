// References, delayed destroy, scene reload, transforms, events and random numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>

#include "platform/core/Engine.h"
#include "platform/core/Event.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Wiring.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class Objects : public testing_support::EngineFixture {};

TEST_F(Objects, RefReadsNullOnceTheObjectIsTornDown) {
    GameObject& o = scene().CreateObject("o");
    struct C : Component {};
    // Both references are taken before the destroy. The component is never destroyed by name, so
    // its reference going null shows that an object's teardown takes its components along.
    Ref<GameObject> object(o);
    Ref<C> component(o.AddComponent<C>());
    Destroy(o);
    EXPECT_TRUE(object);  // still there until the end of the frame
    Frame();
    EXPECT_FALSE(object);
    EXPECT_FALSE(component);
    // get() hands back null for a dead target, so code that expects the target may be gone can
    // test it without an exception.
    EXPECT_EQ(component.get(), nullptr);
    // Reaching through it is a programming error that stops with a clear report, not a wild read.
    EXPECT_THROW(component->enabled(), DeadReferenceError);
    EXPECT_THROW(*object, DeadReferenceError);
    // A Ref that was never set throws the same error as one whose target died.
    EXPECT_THROW(Ref<GameObject>()->name, DeadReferenceError);
}

TEST_F(Objects, AnUnsetRequiredFieldIsReportedNamingClassObjectAndField) {
    struct Needy : Component {
        Ref<Transform> target;
        // Awake runs inside AddComponent here, so the WiringError thrown by this check comes out
        // of the AddComponent call in the test below.
        void Awake() override { RequireSet(*this, target, "target", "and the follow needs it"); }
    };
    GameObject& o = scene().CreateObject("Follower");
    try {
        o.AddComponent<Needy>();
        FAIL() << "no error";
    } catch (const WiringError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("Needy on 'Follower': target is not set, and the follow needs it"), std::string::npos)
            << message;
    }
}

TEST_F(Objects, DelayedDestroyFiresAtTheFirstFrameEndAfterItsTime) {
    GameObject& o = scene().CreateObject("o");
    Ref<GameObject> ref(o);
    Destroy(o, 0.5f);
    // At 1/60 s a frame, 29 frames reach about 0.483 s, short of the 0.5 s delay. The 30th reaches
    // it, and the object goes at the end of that same frame.
    Frames(29);
    EXPECT_TRUE(ref);
    Frame();  // time 0.5
    EXPECT_FALSE(ref);
}

// Destroy takes the children the object has at the teardown: a child moved out before then (from
// game code, or from the parent's own OnDisable during the teardown) stays, and can still be
// destroyed later; one moved in goes with it.
TEST_F(Objects, AChildMovedOutOfADestroyedParentStaysAndCanStillBeDestroyed) {
    // The hook is optional because calling an empty std::function throws, hence the test in
    // OnDisable.
    struct OnDisableHook : Component {
        std::function<void()> run;
        void OnDisable() override {
            if (run) run();
        }
    };
    for (bool fromOnDisable : {false, true}) {
        SCOPED_TRACE(fromOnDisable ? "moved out in the parent's OnDisable" : "moved out after Destroy");
        GameObject& parent = scene().CreateObject("parent");
        GameObject& child = scene().CreateObject("child", &parent.transform());
        GameObject& stray = scene().CreateObject("stray");
        // The checks after the frame go through these references, since the plain C++ references
        // to parent and stray dangle once the two are torn down.
        Ref<GameObject> p(parent), c(child), s(stray);
        if (fromOnDisable) parent.AddComponent<OnDisableHook>().run = [&child] { child.transform().SetParent(nullptr); };
        Destroy(parent);
        if (!fromOnDisable) child.transform().SetParent(nullptr);
        stray.transform().SetParent(&parent.transform());
        // Nobody called Destroy on the stray: being placed under a queued parent is enough for it
        // to read as queued, before the frame ends.
        EXPECT_TRUE(stray.destroyQueued());
        Frame();
        EXPECT_FALSE(p);
        EXPECT_FALSE(s);
        // An assertion that stops the test, because the next lines reach through c and would throw
        // if the child had died.
        ASSERT_TRUE(c);
        EXPECT_FALSE(c->destroyQueued());
        // Having left a doomed parent must not make a later Destroy of the child a no-op.
        Destroy(*c);
        Frame();
        EXPECT_FALSE(c);
    }
}

// A local class cannot have static data members, so the count sits at namespace scope, where it
// also outlives the scenes that add to it.
struct Counter {
    static inline int awakes = 0;
};

TEST_F(Objects, SceneReloadKeepsStaticsAndRebuildsComponents) {
    struct Counted : Component {
        void Awake() override { ++Counter::awakes; }
    };
    // The static keeps its value for the whole process, so a repeated run of this test would
    // otherwise start from the old count.
    Counter::awakes = 0;
    engine.scenes().Register("Main", [](Scene& s) { s.CreateObject("m").AddComponent<Counted>(); });
    engine.scenes().LoadNow("Main");
    Ref<Counted> first(engine.activeScene()->FindObjectOfType<Counted>());
    Frame();
    engine.scenes().ReloadActiveScene();
    EXPECT_TRUE(first);  // the load waits for the end of the frame
    Frame();
    EXPECT_FALSE(first);
    // One Awake from LoadNow and one from the reload: the static was not reset, and the scene's
    // builder ran again.
    EXPECT_EQ(Counter::awakes, 2);
    EXPECT_NE(engine.activeScene()->FindObjectOfType<Counted>(), nullptr);
    // An unknown name is refused at the call itself, not at the frame end when a load would take
    // place.
    EXPECT_THROW(engine.scenes().LoadScene("Nowhere"), std::invalid_argument);
}

TEST_F(Objects, PrefabCopiesNeverShareState) {
    struct Value : Component {
        int v = 0;
    };
    Prefab prefab("p", [](Scene& s) -> GameObject& {
        GameObject& o = s.CreateObject("p");
        o.AddComponent<Value>().v = 5;
        return o;
    });
    GameObject& a = scene().Instantiate(prefab, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0));
    GameObject& b = scene().Instantiate(prefab, glm::vec3(0), glm::quat(1, 0, 0, 0));
    // The builder gave each copy 5. Writing 9 into one must leave the other at 5.
    a.GetComponent<Value>()->v = 9;
    EXPECT_EQ(b.GetComponent<Value>()->v, 5);
    EXPECT_EQ(a.transform().position(), glm::vec3(1, 2, 3));
}

TEST_F(Objects, WorldPoseFollowsParentsAndSurvivesReparenting) {
    GameObject& parent = scene().CreateObject("p");
    GameObject& child = scene().CreateObject("c", &parent.transform());
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetEulerAngles({0, 90, 0});
    parent.transform().SetLocalScale(glm::vec3(2));
    child.transform().SetLocalPosition({1, 0, 0});
    // Scale, then rotation, then translation: local (1, 0, 0) doubles to (2, 0, 0), the yaw turns
    // it to (0, 0, -2), and the parent's position makes it (10, 0, -2).
    glm::vec3 world = child.transform().position();
    EXPECT_NEAR(world.x, 10, 1e-4);
    EXPECT_NEAR(world.z, -2, 1e-4);  // +90 yaw turns +x into -z
    // With true the world pose is kept, so the parent's scale of 2 has to move into the child's
    // own local scale.
    child.transform().SetParent(nullptr, true);
    EXPECT_NEAR(glm::distance(child.transform().position(), world), 0, 1e-4);
    EXPECT_NEAR(child.transform().localScale().x, 2, 1e-4);
    glm::vec3 e = Transform::QuatToEuler(Transform::EulerToQuat({30, 45, 10}));
    EXPECT_NEAR(e.x, 30, 1e-3);
    EXPECT_NEAR(e.y, 45, 1e-3);
    EXPECT_NEAR(e.z, 10, 1e-3);
}

TEST(EventTest, HandlersRunInOrderAndMayRemoveThemselves) {
    Event<> event;
    std::vector<int> calls;
    // Declared before Add so that the handler can capture it by reference. It reads the token when
    // invoked, by which time Add has returned the real one.
    EventToken first = 0;
    first = event.Add([&] {
        calls.push_back(1);
        event.Remove(first);
    });
    event.Add([&] { calls.push_back(2); });
    event.Invoke();
    event.Invoke();
    // The first Invoke gives 1 and 2, the second only 2. Removing the running handler must not
    // make the same Invoke skip the one after it.
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 2}));
    Event<> empty;
    empty.Invoke();  // no handlers: nothing happens
}

TEST(EventTest, RemoveAllTakesBackOnlyTheGivenEntries) {
    Event<> event;
    std::vector<int> calls;
    std::vector<EventToken> mine{event.Add([&] { calls.push_back(1); })};
    event.Add([&] { calls.push_back(2); });  // someone else's
    mine.push_back(event.Add([&] { calls.push_back(3); }));
    mine.push_back(mine.front());  // a token already gone is skipped
    event.RemoveAll(mine);
    // The list comes back empty, so the spent tokens are not kept for a second removal.
    EXPECT_TRUE(mine.empty());
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{2}));
}

TEST_F(Objects, AnOwnedHandlerDiesWithItsOwnerAndKeepsItsPlaceUntilThen) {
    Event<int> event;
    std::vector<std::string> calls;
    GameObject& listener = scene().CreateObject("Listener");
    struct C : Component {};
    // On an object of its own, so destroying the listener leaves this owner alive.
    C& component = scene().CreateObject("Other").AddComponent<C>();
    event.Add([&](int v) { calls.push_back("free " + std::to_string(v)); });
    event.Add(listener, [&](int v) { calls.push_back("object " + std::to_string(v)); });
    event.Add(component, [&](int v) { calls.push_back("component " + std::to_string(v)); });
    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"free 1", "object 1", "component 1"}));

    Destroy(listener);
    event.Invoke(2);  // destroyed this frame: it still runs until the frame ends
    // Destroy alone does not drop the handler; the count falls to 2 only after the teardown.
    EXPECT_EQ(event.HandlerCount(), 3u);
    Frame();
    calls.clear();
    event.Invoke(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"free 3", "component 3"}));
    EXPECT_EQ(event.HandlerCount(), 2u);

    // A component owner goes with its object.
    Destroy(component.gameObject());
    Frame();
    calls.clear();
    event.Invoke(4);
    EXPECT_EQ(calls, (std::vector<std::string>{"free 4"}));
}

TEST(RandomTest, IntegerRangeExcludesTheUpperEndAndSeedsRepeat) {
    Random::Seed(7);
    std::map<int, int> seen;
    // With 2000 draws over four values, missing one is practically impossible, so the map's size
    // and its end keys show the exact range 0 to 3.
    for (int i = 0; i < 2000; ++i) ++seen[Random::Range(0, 4)];
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen.begin()->first, 0);
    EXPECT_EQ(seen.rbegin()->first, 3);
    // An empty range returns its lower bound.
    EXPECT_EQ(Random::Range(3, 3), 3);
    for (int i = 0; i < 1000; ++i) {
        // Unlike the integer overload, the float one may return its upper end, so the check below
        // allows 1.0.
        float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    // Seeding again with the same number restarts the sequence, so the first draw after each
    // seeding must match.
    Random::Seed(7);
    int a = Random::Range(0, 1000000);
    Random::Seed(7);
    EXPECT_EQ(Random::Range(0, 1000000), a);
}

}  // namespace
