// The order of one frame and of the component lifecycle, checked with a recorder component.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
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

}  // namespace
