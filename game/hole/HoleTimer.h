#pragma once
// The countdown of a hole run: whole seconds from holeTime[holeTimeLevel], shown as "00:" and at
// least two digits. In the last three seconds each second pulses the label's colour towards
// `targetColor` and back (1 s) and gives a light haptic tap. At zero the label shows "00:00" and
// 0.1 s later play goes down to the character platform (PlatformSwitchManager::SwitchToBottom).
// A run of n seconds thus takes n + 0.1 s. `runStarted` is raised as a countdown starts and
// `timeUp` in the frame "00:00" shows (0.1 s before the switch down).
#include <string>
#include <glm/glm.hpp>

#include "game/state/ObserverSystem.h"
#include "game/state/ProgressCounters.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace engine::ui {
class Text;
}
struct HoleUpgradeSettings;

class HoleTimer : public ObserverSystem::Observer {
public:
    // How many countdowns have started in this process (the state summary's holeRuns); the
    // counter itself lives with the process's others in ProgressCounters.
    static inline int& runsStarted = ProgressCounters::holeRunsStarted;

    const HoleUpgradeSettings* _holeUpgradeSettings = nullptr;  // required
    engine::Ref<engine::ui::Text> counterText;                   // required
    glm::vec4 targetColor{1.0f, 0.25f, 0.25f, 1.0f};
    glm::vec4 firstColor{1.0f};
    engine::Event<> runStarted;
    engine::Event<> timeUp;

    // "00:" + c, or "00:0" + c for c <= 9.
    static std::string Format(int seconds);

    void Initial();
    void CounterStart();
    void CounterEnd();
    void OnNotify(ObserverSystem::NotificationType notificationType) override;
    bool counting() const { return counting_; }

    void Awake() override;
    void Start() override;
    // Deactivating the object stops its routines, the countdown with them.
    void OnDisable() override { counting_ = false; }

private:
    engine::Routine DigitalCounter();
    engine::Routine CounterTextColorSet();
    int RunSeconds() const;
    bool counting_ = false;
};
