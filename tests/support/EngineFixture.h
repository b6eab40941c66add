#pragma once
// The headless test fixture: an engine with scripted input and a fixed 1/60 s frame, plus a
// scene to build into. Tests step frames and drive the pointer and keys through `input`.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"

namespace testing_support {

class EngineFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    EngineFixture() {
        engine.SetInputSource(&input);
        engine.scenes().Register("Test", [](engine::Scene&) {});
        engine.scenes().LoadNow("Test");
        engine::Random::Seed(1);
    }

    engine::Scene& scene() { return *engine.activeScene(); }
    void Frames(int n) { engine.RunFrames(n, kFrame); }
    void Frame() { engine.Step(kFrame); }
    // Steps frames until `seconds` of scaled time have passed (at time scale 1).
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

    engine::Engine engine;
    engine::ScriptedInput input;
};

}  // namespace testing_support
