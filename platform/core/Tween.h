#pragma once
// Float tweens: a value animated from `from` to `to` over `duration` seconds with an easing
// curve, stepped once per frame in the tween step (after routines).
//
// - A tween played during frame N takes its first step in frame N+1; each step adds the frame's
//   scaled delta (or the unscaled one with `ignoreTimeScale`), so tweens freeze at time scale 0.
// - Every step calls `onUpdate` with the eased value; the last step gives exactly the end value
//   of the curve, then `onComplete` runs once.
// - A tween is linked to its owner object and dies, silently, once the owner is destroyed.
//   A tween without an owner lives until it completes or its scene unloads.
// - Callbacks may play, kill or complete tweens, destroy objects, anything.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/core/Easing.h"
#include "platform/core/Object.h"

namespace engine {

class GameObject;
class Transform;
struct TimeState;

using TweenId = uint64_t;  // 0 is never a tween

enum class LoopType { Restart, Yoyo };

struct TweenSettings {
    TweenSettings() = default;
    TweenSettings(GameObject* owner, float from, float to, float duration);

    ObjectId owner;  // null: no owner
    float from = 0.0f;
    float to = 1.0f;
    float duration = 1.0f;
    float delay = 0.0f;
    Ease ease = Ease::Linear;
    int loops = 1;  // -1: for ever
    LoopType loopType = LoopType::Restart;
    bool ignoreTimeScale = false;
    std::function<void()> onStart;          // at the first step after the delay
    std::function<void(float)> onUpdate;    // every step, with the eased value
    std::function<void()> onComplete;       // once, after the last step

    TweenSettings& SetEase(Ease e) { ease = e; return *this; }
    TweenSettings& SetDelay(float d) { delay = d; return *this; }
    TweenSettings& SetLoops(int n, LoopType type = LoopType::Restart) { loops = n; loopType = type; return *this; }
    TweenSettings& SetIgnoreTimeScale(bool v = true) { ignoreTimeScale = v; return *this; }
    TweenSettings& OnStart(std::function<void()> f) { onStart = std::move(f); return *this; }
    TweenSettings& OnUpdate(std::function<void(float)> f) { onUpdate = std::move(f); return *this; }
    TweenSettings& OnComplete(std::function<void()> f) { onComplete = std::move(f); return *this; }
};

class TweenRunner {
public:
    explicit TweenRunner(const TimeState& time) : time_(time) {}

    TweenId Play(TweenSettings tween);
    // Removes the tween; with `complete` it first jumps to its end value and runs onComplete.
    void Kill(TweenId id, bool complete = false);
    bool IsPlaying(TweenId id) const;

    // The tween step of the frame.
    void Step();
    size_t activeCount() const;

private:
    // What the step reads every frame, packed apart from the callbacks.
    struct Hot {
        ObjectId owner;
        int64_t createdFrame;
        float from, to, duration;
        float elapsed = 0.0f;  // time since the end of the delay
        float delayLeft;
        int loops;
        int loopsDone = 0;
        Ease ease;
        bool yoyo, ignoreTimeScale;
        bool started = false;
        bool dead = false;
    };
    struct Callbacks {
        TweenId id;
        std::function<void()> onStart;
        std::function<void(float)> onUpdate;
        std::function<void()> onComplete;
    };
    struct List {
        std::vector<Hot> hot;
        std::vector<Callbacks> callbacks;
        void Add(TweenId id, TweenSettings&& tween, int64_t frame);
    };
    // Advances one tween; returns true when it has finished.
    static bool Advance(Hot& tween, const Callbacks& callbacks, float dt);
    static float ValueAt(const Hot& tween, float fraction);
    void Compact();

    const TimeState& time_;
    List tweens_;
    List incoming_;  // played during Step: joined after it
    TweenId nextId_ = 1;
    bool stepping_ = false;
};

// Transform tweens built on float tweens: they capture the start value at their first step.
TweenId TweenLocalPosition(Transform& t, const glm::vec3& to, float duration, Ease ease = Ease::Linear);
TweenId TweenPosition(Transform& t, const glm::vec3& to, float duration, Ease ease = Ease::Linear);
TweenId TweenLocalScale(Transform& t, const glm::vec3& to, float duration, Ease ease = Ease::Linear);
TweenId TweenLocalRotation(Transform& t, const glm::quat& to, float duration, Ease ease = Ease::Linear);

}  // namespace engine
