#include "platform/core/Engine.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Scene.h"

namespace engine {
namespace {
Engine* g_current = nullptr;
// Summed frame times drift by rounding; a fixed step this close to due is due.
constexpr double kStepEpsilon = 1e-9;
}  // namespace

Engine::Engine() : scenes_(std::make_unique<SceneManager>(*this)) {
    previous_ = g_current;
    g_current = this;
    Time::Bind(&time_);
    Input::Bind(&input_);
}

Engine::~Engine() {
    scenes_.reset();  // the scene goes while Time and Input still point here
    g_current = previous_;
    Time::Bind(previous_ ? &previous_->time_ : nullptr);
    Input::Bind(previous_ ? &previous_->input_ : nullptr);
}

Engine& Engine::Current() {
    assert(g_current && "no engine exists");
    return *g_current;
}

void Engine::Step(double realSeconds) {
    g_current = this;
    Time::Bind(&time_);
    Input::Bind(&input_);

    double real = std::max(0.0, realSeconds);
    double capped = std::min(real, static_cast<double>(time_.maximumDeltaTime));
    double scaled = capped * time_.timeScale;
    ++time_.frameCount;
    time_.unscaledDeltaTime = static_cast<float>(real);
    time_.unscaledTime += real;
    time_.deltaTime = static_cast<float>(scaled);
    time_.time += scaled;

    // 1. input
    input_.Sample(inputSource_);
    if (input_.current().quitRequested) quitRequested_ = true;

    Scene* scene = scenes_->activeScene();
    if (scene) {
        // 2. Start
        scene->RunStarts();
        // 3. fixed steps: FixedUpdate, then the systems (physics and its callbacks) in phase order
        fixedAccumulator_ += scaled;
        fixedStepsLastFrame_ = 0;
        const double step = time_.fixedDeltaTime;
        while (step > 0.0 && fixedAccumulator_ + kStepEpsilon >= step) {
            fixedAccumulator_ -= step;
            time_.fixedTime += step;
            time_.inFixedStep = true;
            scene->RunFixedStep(time_.fixedDeltaTime);
            time_.inFixedStep = false;
            ++fixedStepsLastFrame_;
            ++fixedSteps_;
        }
        // 4. the systems' BeforeUpdate (the UI's clicks), then Update
        scene->RunUpdate();
        // 5. routines, then tweens
        scene->routines().ResumeDue();
        scene->tweens().Step();
        // 6. LateUpdate
        scene->RunLateUpdate();
        // 7. teardown and the systems' EndOfFrame, then a queued scene load
        scene->RunEndOfFrame();
    }
    scenes_->ApplyPendingLoad();
    // 8. render
    if (renderHook && scenes_->activeScene()) renderHook(*scenes_->activeScene());
    // 9. end of frame (the store commits)
    for (auto& hook : endOfFrameHooks) hook();
}

void Engine::RunFrames(int count, double frameSeconds) {
    for (int i = 0; i < count && !quitRequested_; ++i) Step(frameSeconds);
}

}  // namespace engine
