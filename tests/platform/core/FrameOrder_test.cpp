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
    void Log(const std::string& what) { g_log.push_back(name + "." + what); }
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override {
        Log("Start");
        if (routineOnStart) StartRoutine(EveryFrame());
    }
    void FixedUpdate() override {
        if (logFixed) Log("FixedUpdate");
    }
    void Update() override { Log("Update"); }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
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

}  // namespace
