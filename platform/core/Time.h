#pragma once
// Frame timing. The frame loop (Engine) owns one TimeState and points `Time` at it.
//
// `deltaTime` is the frame's real duration times `timeScale`, the real part capped at
// `maximumDeltaTime`; inside a fixed step it reads as `fixedDeltaTime`. `time` is the scaled
// time at the start of the current frame. With time scale 0 scaled time stands still, no fixed
// step runs, and every scaled wait and tween freezes.
#include <cstdint>

namespace engine {

struct TimeState {
    double time = 0.0;          // scaled seconds since start, at the current frame
    double unscaledTime = 0.0;  // real (or fixed headless) seconds since start
    double fixedTime = 0.0;     // scaled time of the last fixed step
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    int64_t frameCount = 0;      // 1 during the first frame, 0 before it
    int targetFrameRate = -1;    // -1: as fast as the display allows
    bool inFixedStep = false;
};

class Time {
public:
    static float deltaTime() { return s().inFixedStep ? s().fixedDeltaTime : s().deltaTime; }
    static float unscaledDeltaTime() { return s().unscaledDeltaTime; }
    static float fixedDeltaTime() { return s().fixedDeltaTime; }
    static float time() { return static_cast<float>(s().time); }
    static double timeAsDouble() { return s().time; }
    static float unscaledTime() { return static_cast<float>(s().unscaledTime); }
    static float timeScale() { return s().timeScale; }
    static void SetTimeScale(float scale) { s().timeScale = scale < 0.0f ? 0.0f : scale; }
    static int64_t frameCount() { return s().frameCount; }
    static int targetFrameRate() { return s().targetFrameRate; }
    static void SetTargetFrameRate(int fps) { s().targetFrameRate = fps; }

    // The frame loop binds its state here; nothing else should.
    static void Bind(TimeState* state) { state_ = state ? state : &fallback_; }
    static TimeState& s() { return *state_; }

private:
    static inline TimeState fallback_{};
    static inline TimeState* state_ = &fallback_;
};

}  // namespace engine
