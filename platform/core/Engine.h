#pragma once
// The frame loop. One frame, in this order:
//
//   1. Input is sampled from the input source.
//   2. Start for every component that became active since the last frame.
//   3. Fixed steps: scaled time accumulates; for each whole fixedDeltaTime:
//        a. FixedUpdate on every component. Game code that must act right before a physics
//           step goes here: what it changes (a MeshCollider's vertices, a kinematic body's
//           Transform, the kinematic flag, forces) is what the physics step of the same fixed
//           step collides with. FixedUpdate runs only in frames that have a fixed step (five
//           of six at 60 frames a second), so what must show every frame belongs in Update too.
//        b. The systems' FixedStep in phase order (SceneSystem.h): BeforePhysics systems; the
//           physics step, then its trigger and contact callbacks (Physics); AfterPhysics
//           systems. What a callback creates (the items of a landing) joins the physics world
//           in the next fixed step and starts in the next frame's step 2.
//      With time scale 0 no fixed step runs.
//   4. The systems' BeforeUpdate in phase order (Ui: the pointer's press and click are handed
//      out), then Update on every component.
//   5. Routines resume, then tweens step.
//   6. LateUpdate.
//   7. Destroyed objects are torn down (and due delayed destroys); then the systems' EndOfFrame
//      in phase order (Physics applies pending changes, Navigation rebuilds its mesh); then a
//      queued scene load runs.
//   8. The render hook draws the frame.
//   9. The end-of-frame hooks run (the save store commits the frame's writes).
//
// Headless runs pass a fixed frame time to Step, so every run is deterministic.
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Input.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

namespace engine {

class Scene;

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;

    // The engine whose frame is running (the most recently created one outside a frame).
    static Engine& Current();

    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    Input& input() { return input_; }
    SceneManager& scenes() { return *scenes_; }
    Scene* activeScene() const { return scenes_->activeScene(); }

    void SetInputSource(InputSource* source) { inputSource_ = source; }
    InputSource* inputSource() const { return inputSource_; }

    // Runs one frame that took `realSeconds` of real (or fixed) time.
    void Step(double realSeconds);
    void RunFrames(int count, double frameSeconds = 1.0 / 60.0);

    std::function<void(Scene&)> renderHook;        // step 8
    std::vector<std::function<void()>> endOfFrameHooks;  // step 9

    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    int fixedStepsInLastFrame() const { return fixedStepsLastFrame_; }
    int64_t fixedStepCount() const { return fixedSteps_; }

private:
    TimeState time_;
    Input input_;
    std::unique_ptr<SceneManager> scenes_;
    InputSource* inputSource_ = nullptr;
    double fixedAccumulator_ = 0.0;
    int fixedStepsLastFrame_ = 0;
    int64_t fixedSteps_ = 0;
    bool quitRequested_ = false;
    Engine* previous_ = nullptr;
};

}  // namespace engine
