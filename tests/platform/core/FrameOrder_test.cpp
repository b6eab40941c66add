// The order of one frame and of the component lifecycle, checked with a recorder component.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneSystem.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

std::vector<std::string> g_log;

struct Recorder : Component {
    explicit Recorder(std::string n = "r") : name(std::move(n)) {}
    std::string name;
    bool routineOnStart = false;
    bool logFixed = false;
    // Run after the callback is logged: what a re-entrant case does inside it.
    std::function<void(Recorder&)> onAwake, onEnable, onStart, onDestroy;
    void Log(const std::string& what) { g_log.push_back(name + "." + what); }
    void Awake() override {
        Log("Awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override {
        Log("OnEnable");
        if (onEnable) onEnable(*this);
    }
    void Start() override {
        Log("Start");
        if (routineOnStart) StartRoutine(EveryFrame());
        if (onStart) onStart(*this);
    }
    void FixedUpdate() override {
        if (logFixed) Log("FixedUpdate");
    }
    void Update() override { Log("Update"); }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override {
        Log("OnDestroy");
        if (onDestroy) onDestroy(*this);
    }
    Routine EveryFrame() {
        for (;;) {
            co_await NextFrame();
            Log("Routine");
        }
    }
};

class FrameOrder : public testing_support::EngineFixture {
protected:
    FrameOrder() { g_log.clear(); }
};

TEST_F(FrameOrder, OneFrameRunsStartFixedUpdateRoutinesLateUpdateInOrder) {
    {
        Scene::BuildScope build(scene());
        Recorder& a = scene().CreateObject("a").AddComponent<Recorder>("a");
        a.routineOnStart = true;
        a.logFixed = true;
    }
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    g_log.clear();
    Frame();  // frame 1: 1/60 s, no fixed step yet (0.02 s not reached)
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}));
    g_log.clear();
    Frame();  // frame 2: 2/60 s > 0.02: one fixed step, before Update; the routine after Update
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.FixedUpdate", "a.Update", "a.Routine", "a.LateUpdate"}));
}

TEST_F(FrameOrder, FiveFixedStepsEverySixFramesAtSixtyFramesASecond) {
    Frames(60);
    EXPECT_EQ(engine.fixedStepCount(), 50);
    engine.time().timeScale = 0.0f;
    Frames(30);
    EXPECT_EQ(engine.fixedStepCount(), 50);  // time scale 0: no fixed step
}

TEST_F(FrameOrder, EveryAwakeOfASceneLoadRunsBeforeAnyStart) {
    engine.scenes().Register("Two", [](Scene& s) {
        GameObject& parent = s.CreateObject("p");
        parent.AddComponent<Recorder>("p");
        s.CreateObject("c", &parent.transform()).AddComponent<Recorder>("c");
    });
    engine.scenes().LoadNow("Two");
    Frame();
    EXPECT_EQ(g_log, (std::vector<std::string>{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable", "p.Start",
                                               "c.Start", "p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate"}));
}

TEST_F(FrameOrder, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        bool spawned = false;
        void Update() override {
            if (spawned) return;
            spawned = true;
            scene().CreateObject("late").AddComponent<Recorder>("late");
        }
    };
    scene().CreateObject("s").AddComponent<Spawner>();
    Frame();
    EXPECT_EQ(g_log, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    g_log.clear();
    Frame();
    EXPECT_EQ(g_log, (std::vector<std::string>{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(FrameOrder, InactiveTemplateAwakesOnFirstActivationOnly) {
    Prefab prefab("hidden", [](Scene& s) -> GameObject& {
        GameObject& o = s.CreateObject("hidden");
        o.AddComponent<Recorder>("h");
        o.SetActive(false);
        return o;
    });
    GameObject& o = scene().Instantiate(prefab, glm::vec3(0), glm::quat(1, 0, 0, 0));
    Frame();
    EXPECT_TRUE(g_log.empty());
    o.SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"h.Awake", "h.OnEnable"}));
    Frame();
    o.SetActive(false);
    o.SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"h.Awake", "h.OnEnable", "h.Start", "h.Update", "h.LateUpdate",
                                               "h.OnDisable", "h.OnEnable"}));
}

TEST_F(FrameOrder, DeactivatingAParentDisablesItsChildrenAndStopsTheirUpdates) {
    GameObject& parent = scene().CreateObject("p");
    parent.AddComponent<Recorder>("p");
    scene().CreateObject("c", &parent.transform()).AddComponent<Recorder>("c");
    Frame();
    g_log.clear();
    parent.SetActive(false);
    EXPECT_EQ(g_log, (std::vector<std::string>{"p.OnDisable", "c.OnDisable"}));
    g_log.clear();
    Frame();
    EXPECT_TRUE(g_log.empty());
}

// A callback inside an activation shows a large hierarchy (the nested activation outgrows the
// list the outer one walks) and hides a sibling the outer one has listed: the outer activation
// goes on in order, calling each component once, and leaves the hidden sibling alone.
TEST_F(FrameOrder, AnActivationInsideAnActivationKeepsTheOuterOrderAndSkipsWhatItHid) {
    GameObject& other = scene().CreateObject("x");
    other.AddComponent<Recorder>("x");
    for (int i = 0; i < 40; ++i) scene().CreateObject("x", &other.transform()).AddComponent<Recorder>("x" + std::to_string(i));
    other.SetActive(false);
    GameObject& parent = scene().CreateObject("p");
    Recorder& p = parent.AddComponent<Recorder>("p");
    GameObject& first = scene().CreateObject("a", &parent.transform());
    first.AddComponent<Recorder>("a");
    GameObject& hidden = scene().CreateObject("b", &parent.transform());
    hidden.AddComponent<Recorder>("b");
    GameObject& last = scene().CreateObject("c", &parent.transform());
    last.AddComponent<Recorder>("c");
    parent.SetActive(false);
    g_log.clear();
    p.onEnable = [&](Recorder&) {
        other.SetActive(true);
        hidden.SetActive(false);
    };

    parent.SetActive(true);
    std::vector<std::string> expected{"p.OnEnable", "x.OnEnable"};
    for (int i = 0; i < 40; ++i) expected.push_back("x" + std::to_string(i) + ".OnEnable");
    expected.insert(expected.end(), {"a.OnEnable", "c.OnEnable"});
    EXPECT_EQ(g_log, expected);
    EXPECT_FALSE(hidden.activeInHierarchy());
}

TEST_F(FrameOrder, DestroyIsDeferredToFrameEndAndRunsOnDestroyChildrenFirst) {
    struct Killer : Component {
        Ref<GameObject> target;
        void Update() override {
            if (GameObject* t = target.get()) Destroy(*t);
        }
    };
    GameObject& victim = scene().CreateObject("v");
    victim.AddComponent<Recorder>("v");
    scene().CreateObject("vc", &victim.transform()).AddComponent<Recorder>("vc");
    Ref<GameObject> ref(victim);
    Frame();
    scene().CreateObject("k").AddComponent<Killer>().target = ref;
    g_log.clear();
    Frame();  // the killer starts and destroys in Update; the victim still gets this frame
    EXPECT_FALSE(ref);
    EXPECT_EQ(g_log, (std::vector<std::string>{"v.Update", "vc.Update", "v.LateUpdate", "vc.LateUpdate",
                                               "v.OnDisable", "vc.OnDisable", "vc.OnDestroy", "v.OnDestroy"}));
}

// A system of phase P that logs its hooks; `onBeforeUpdate` lets a test act inside one.
template <SystemPhase P>
struct PhaseRecorder : SceneSystem {
    explicit PhaseRecorder(Scene&) : SceneSystem(P) {}
    static std::string Name() {
        switch (P) {
        case SystemPhase::BeforePhysics: return "BeforePhysics";
        case SystemPhase::Physics: return "Physics";
        case SystemPhase::AfterPhysics: return "AfterPhysics";
        case SystemPhase::Ui: return "Ui";
        case SystemPhase::Navigation: return "Navigation";
        case SystemPhase::Render: return "Render";
        }
        return "?";
    }
    void FixedStep(float) override { g_log.push_back(Name() + ".FixedStep"); }
    void BeforeUpdate() override {
        g_log.push_back(Name() + ".BeforeUpdate");
        if (onBeforeUpdate) onBeforeUpdate();
    }
    void EndOfFrame() override { g_log.push_back(Name() + ".EndOfFrame"); }
    std::function<void()> onBeforeUpdate;
};

TEST_F(FrameOrder, SystemsRunInTheirPhasesWhateverOrderTheyWereCreatedIn) {
    // Created backwards, and the component first.
    Recorder& c = scene().CreateObject("c").AddComponent<Recorder>("c");
    c.logFixed = true;
    scene().System<PhaseRecorder<SystemPhase::Navigation>>();
    scene().System<PhaseRecorder<SystemPhase::Ui>>();
    scene().System<PhaseRecorder<SystemPhase::AfterPhysics>>();
    scene().System<PhaseRecorder<SystemPhase::Physics>>();
    scene().System<PhaseRecorder<SystemPhase::BeforePhysics>>();
    Frame();
    g_log.clear();
    Frame();  // the second frame has a fixed step
    EXPECT_EQ(g_log, (std::vector<std::string>{
                         "c.FixedUpdate", "BeforePhysics.FixedStep", "Physics.FixedStep", "AfterPhysics.FixedStep",
                         "Ui.FixedStep", "Navigation.FixedStep",  //
                         "BeforePhysics.BeforeUpdate", "Physics.BeforeUpdate", "AfterPhysics.BeforeUpdate",
                         "Ui.BeforeUpdate", "Navigation.BeforeUpdate", "c.Update", "c.LateUpdate",
                         "BeforePhysics.EndOfFrame", "Physics.EndOfFrame", "AfterPhysics.EndOfFrame",
                         "Ui.EndOfFrame", "Navigation.EndOfFrame"}));
}

TEST_F(FrameOrder, ASystemCreatedInsideAHookJoinsFromTheNextHookOn) {
    auto& ui = scene().System<PhaseRecorder<SystemPhase::Ui>>();
    scene().System<PhaseRecorder<SystemPhase::Navigation>>();
    // Both land around the running one: one before it in the list, one after.
    ui.onBeforeUpdate = [&] {
        ui.onBeforeUpdate = nullptr;
        scene().System<PhaseRecorder<SystemPhase::BeforePhysics>>();
        scene().System<PhaseRecorder<SystemPhase::Render>>();
    };
    Frame();
    EXPECT_EQ(g_log, (std::vector<std::string>{"Ui.BeforeUpdate", "Navigation.BeforeUpdate", "BeforePhysics.EndOfFrame",
                                               "Ui.EndOfFrame", "Navigation.EndOfFrame", "Render.EndOfFrame"}));
}

// Callbacks that change the hierarchy they are called from. Each row builds its objects (as a
// scene load does), runs a frame, optionally acts, runs another frame, and lists every callback.
struct ReentrantCase {
    const char* name;
    std::function<void(Scene&)> build;    // inside a build scope
    std::function<void(Scene&)> between;  // after the first frame; may be empty
    std::vector<std::string> expected;
};

class Reentrant : public FrameOrder, public testing::WithParamInterface<ReentrantCase> {};

TEST_P(Reentrant, CallbacksRunInTheDocumentedOrder) {
    const ReentrantCase& c = GetParam();
    {
        Scene::BuildScope build(scene());
        c.build(scene());
    }
    Frame();
    if (c.between) c.between(scene());
    Frame();
    EXPECT_EQ(g_log, c.expected);
}

Recorder& Add(Scene& s, const char* name, GameObject* parent = nullptr) {
    return s.CreateObject(name, parent ? &parent->transform() : nullptr).AddComponent<Recorder>(name);
}

INSTANTIATE_TEST_SUITE_P(
    Lifecycle, Reentrant,
    testing::Values(
        // The child's OnEnable does not run: its object is inactive by then. Both start once
        // the parent is active again.
        ReentrantCase{"AwakeDeactivatesItsParent",
                      [](Scene& s) {
                          GameObject& p = Add(s, "p").gameObject();
                          Add(s, "c", &p).onAwake = [](Recorder& r) {
                              r.transform().parent()->gameObject().SetActive(false);
                          };
                      },
                      [](Scene& s) { s.Find("p", true)->SetActive(true); },
                      {"p.Awake", "p.OnEnable", "c.Awake", "p.OnDisable",  // build
                       "p.OnEnable", "c.OnEnable",                         // reactivated
                       "p.Start", "c.Start", "p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate"}},
        // Destroy is deferred: the object and its other component live out the frame.
        ReentrantCase{"OnEnableDestroysItsOwnObject",
                      [](Scene& s) {
                          Add(s, "a").onEnable = [](Recorder& r) { Destroy(r.gameObject()); };
                          s.Find("a")->AddComponent<Recorder>("b");
                      },
                      nullptr,
                      {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable",  // build
                       "a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate",
                       "a.OnDisable", "b.OnDisable", "a.OnDestroy", "b.OnDestroy"}},
        // The other object goes in the same frame end, after the first.
        ReentrantCase{"OnDestroyDestroysAnother",
                      [](Scene& s) {
                          Add(s, "y");
                          Add(s, "x").onDestroy = [](Recorder& r) { Destroy(*r.scene().Find("y")); };
                      },
                      [](Scene& s) { Destroy(*s.Find("x")); },
                      {"y.Awake", "y.OnEnable", "x.Awake", "x.OnEnable",  // build
                       "y.Start", "x.Start", "y.Update", "x.Update", "y.LateUpdate", "x.LateUpdate",
                       "y.Update", "x.Update", "y.LateUpdate", "x.LateUpdate",
                       "x.OnDisable", "x.OnDestroy", "y.OnDisable", "y.OnDestroy"}},
        // A component added in Start starts in the same Start step and updates in that frame.
        ReentrantCase{"StartAddsAComponent",
                      [](Scene& s) {
                          Add(s, "o").onStart = [](Recorder& r) {
                              r.gameObject().AddComponent<Recorder>("late");
                          };
                      },
                      nullptr,
                      {"o.Awake", "o.OnEnable",  // build
                       "o.Start", "late.Awake", "late.OnEnable", "late.Start", "o.Update", "late.Update",
                       "o.LateUpdate", "late.LateUpdate",  //
                       "o.Update", "late.Update", "o.LateUpdate", "late.LateUpdate"}}),
    [](const testing::TestParamInfo<ReentrantCase>& info) { return std::string(info.param.name); });

}  // namespace
