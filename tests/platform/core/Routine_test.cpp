// Routines: when they run, how waits follow scaled time, and how they die with their owner.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Runs coroutines owned by a component and checks in which frame each step happens and what ends
// them. Each body in Steps appends to one shared list, mostly the current frame number, so a test
// can compare the whole history at once. Inner adds 100 and Outer adds 200 to tell their entries
// apart, and DisableSelf writes negative markers. A test starts a body with StartRoutine, steps
// frames, then looks at the list, at destroyedLocals and at the scheduler's active count. The last
// two show that an ended routine has really been released.
struct Steps : Component {
    std::vector<int64_t> frames;  // the frame of each step
    int destroyedLocals = 0;
    // Counts the end of a coroutine frame, whether the body ran out or was destroyed while
    // suspended. The destructor writes into the owning Steps, so the coroutine frame must be
    // destroyed while the component still exists.
    struct Local {
        int* counter;
        ~Local() { ++*counter; }
    };
    // Logs n + 1 entries: one in the call that starts it and one after each wait.
    Routine WaitFrames(int n) {
        Local guard{&destroyedLocals};
        frames.push_back(Time::frameCount());
        for (int i = 0; i < n; ++i) {
            co_await NextFrame();
            frames.push_back(Time::frameCount());
        }
    }
    Routine WaitSeconds(float s) {
        frames.push_back(Time::frameCount());
        co_await Seconds(s);
        frames.push_back(Time::frameCount());
    }
    Routine Inner() {
        frames.push_back(100 + Time::frameCount());
        co_await NextFrame();
        frames.push_back(100 + Time::frameCount());
    }
    // Awaiting Inner runs its first step at once, without a frame in between.
    Routine Outer() {
        co_await Inner();
        frames.push_back(200 + Time::frameCount());  // right after Inner, same frame
    }
    Routine DisableSelf() {
        // This first wait moves the deactivation into a later frame, so it happens while the
        // scheduler is resuming the routine and not inside StartRoutine.
        co_await NextFrame();
        gameObject().SetActive(false);
        frames.push_back(-1);  // still runs to the next wait: the stop lands when it suspends
        co_await NextFrame();
        // This marker in the list would mean that the routine outlived the deactivation of its
        // object.
        frames.push_back(-2);
    }
};

class Routines : public testing_support::EngineFixture {
protected:
    // Each call makes a separate object, so two calls give two independent owners.
    Steps& Make() { return scene().CreateObject("o").AddComponent<Steps>(); }
};

TEST_F(Routines, FirstStepRunsInsideStartRoutineAndWaitsResumeNextFrames) {
    Steps& s = Make();
    Frame();  // frame 1
    s.StartRoutine(s.WaitFrames(2));
    EXPECT_EQ(s.frames, (std::vector<int64_t>{1}));
    // Frames 2 and 3 use up the two waits; frame 4 shows that a finished routine adds nothing
    // more.
    Frames(3);
    EXPECT_EQ(s.frames, (std::vector<int64_t>{1, 2, 3}));
    EXPECT_EQ(s.destroyedLocals, 1);
    EXPECT_EQ(scene().routines().activeCount(), 0u);
}

TEST_F(Routines, SecondsFollowScaledTimeAndFreezeAtTimeScaleZero) {
    Steps& s = Make();
    s.StartRoutine(s.WaitSeconds(0.2f));  // begun before frame 1, at time 0
    // Eleven frames make 11/60 = 0.183 s, still short of 0.2 s.
    Frames(11);
    EXPECT_EQ(s.frames.size(), 1u);
    Frame();  // frame 12: time 12/60 = 0.2
    EXPECT_EQ(s.frames, (std::vector<int64_t>{0, 12}));

    s.frames.clear();
    s.StartRoutine(s.WaitSeconds(0.5f));
    engine.time().timeScale = 0.0f;
    // Two seconds of real frames, four times the wait, add nothing to scaled time.
    Frames(120);
    EXPECT_EQ(s.frames.size(), 1u);
    engine.time().timeScale = 0.5f;  // 0.5 s of scaled time needs 60 frames now
    // Each frame now adds 1/120 s: 59 of them give 0.492 s and the 60th gives 0.5 s.
    Frames(59);
    EXPECT_EQ(s.frames.size(), 1u);
    Frame();
    EXPECT_EQ(s.frames.size(), 2u);
}

// Even a wait that is already over suspends once: begun in frame 1, it goes on in frame 2 and not
// inside StartRoutine.
TEST_F(Routines, SecondsZeroWaitsOneFrame) {
    Steps& s = Make();
    Frame();
    s.StartRoutine(s.WaitSeconds(0.0f));
    Frame();
    EXPECT_EQ(s.frames, (std::vector<int64_t>{1, 2}));
}

TEST_F(Routines, NestedRoutineRunsToItsEndThenTheOuterGoesOnInTheSameFrame) {
    Steps& s = Make();
    Frame();
    s.StartRoutine(s.Outer());
    Frame();
    // Inner logs 101 in the starting call and 102 a frame later, where it ends. Outer then logs
    // 202, still in frame 2.
    EXPECT_EQ(s.frames, (std::vector<int64_t>{101, 102, 202}));
}

// One way for a routine to lose its owner. The rows use lambdas without captures, which convert to
// the plain function pointer.
struct DeathCase {
    const char* name;
    void (*kill)(GameObject&);
};

class RoutineDeath : public Routines, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(RoutineDeath, RoutineStopsWithItsOwnerAndDoesNotRestart) {
    GameObject& o = scene().CreateObject("o");
    Steps& s = o.AddComponent<Steps>();
    // Tells after the kill whether the component survived. In the destroyed row it is null, and
    // the block that uses the plain references must be skipped.
    Ref<Steps> ref(s);
    Frame();
    // A hundred waits are far more than the test steps, so the routine cannot end by itself.
    s.StartRoutine(s.WaitFrames(100));
    Frame();
    GetParam().kill(o);
    Frames(5);
    if (Steps* alive = ref.get()) {
        // Activating the object again must not revive the routine: the list keeps its two entries.
        o.SetActive(true);
        Frames(5);
        EXPECT_EQ(alive->frames.size(), 2u);  // frame 1 and 2 only
        EXPECT_EQ(alive->destroyedLocals, 1);  // its frame was destroyed
    }
    EXPECT_EQ(scene().routines().activeCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Owner, RoutineDeath,
                         ::testing::Values(DeathCase{"deactivated", [](GameObject& o) { o.SetActive(false); }},
                                           DeathCase{"destroyed", [](GameObject& o) { Destroy(o); }},
                                           DeathCase{"parentDeactivated",
                                                     [](GameObject& o) {
                                                         // Here the object itself is not deactivated; it only
                                                         // becomes inactive through its new parent.
                                                         GameObject& p = o.scene().CreateObject("p");
                                                         o.transform().SetParent(&p.transform());
                                                         p.SetActive(false);
                                                     }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Routines, ARoutineThatDeactivatesItsOwnObjectEndsAtItsNextWait) {
    Steps& s = Make();
    s.StartRoutine(s.DisableSelf());
    Frames(3);
    EXPECT_EQ(s.frames, (std::vector<int64_t>{-1}));
    EXPECT_EQ(scene().routines().activeCount(), 0u);
}

// Each owner's routines are stopped on their own, interleaved with another owner's, with one of
// them (the one hiding the object) still running; records are then reused by later routines.
TEST_F(Routines, HidingAnObjectStopsAllItsRoutinesAndNoOtherOwners) {
    Steps& a = Make();
    Steps& b = Make();
    // The routine that will hide the object starts fourth of six, with routines of both owners
    // before and after it.
    a.StartRoutine(a.WaitFrames(10));
    b.StartRoutine(b.WaitFrames(10));
    a.StartRoutine(a.Outer());
    a.StartRoutine(a.DisableSelf());
    b.StartRoutine(b.WaitFrames(3));
    a.StartRoutine(a.WaitFrames(10));
    // In the first frame DisableSelf hides its object, which ends all four routines of `a`. After
    // the second, b's shorter one still has its third wait ahead, so both of b's are active.
    Frames(2);
    EXPECT_EQ(a.destroyedLocals, 2);  // both WaitFrames frames of `a` are gone
    EXPECT_EQ(scene().routines().activeCount(), 2u);  // only b's two are left

    a.gameObject().SetActive(true);
    a.StartRoutine(a.WaitFrames(1));
    b.StopAllRoutines();
    // StopAllRoutines destroys the suspended coroutine frames in the call itself; no frame has to
    // pass.
    EXPECT_EQ(b.destroyedLocals, 2);
    Frames(2);
    EXPECT_EQ(a.destroyedLocals, 3);  // the new one ran to its end
    EXPECT_EQ(scene().routines().activeCount(), 0u);
}

// Routines depend on the object being active, not on the component being enabled: the entries come
// from frames 1, 2 and 3.
TEST_F(Routines, DisablingOnlyTheComponentKeepsItsRoutinesRunning) {
    Steps& s = Make();
    Frame();
    s.StartRoutine(s.WaitFrames(2));
    s.SetEnabled(false);
    Frames(2);
    EXPECT_EQ(s.frames.size(), 3u);
}

TEST_F(Routines, StartingOnAnInactiveObjectDoesNothing) {
    Steps& s = Make();
    s.gameObject().SetActive(false);
    // Calling WaitFrames only creates the coroutine; its body waits for StartRoutine. On an
    // inactive object the result is 0 and not even the first entry is logged.
    EXPECT_EQ(s.StartRoutine(s.WaitFrames(1)), 0u);
    EXPECT_TRUE(s.frames.empty());
}

}  // namespace
