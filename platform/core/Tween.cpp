#include "platform/core/Tween.h"

#include <algorithm>
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace engine {

// Frame deltas add up with rounding; a tween whose time is this close to its end has ended.
static constexpr float kEndEpsilon = 1e-5f;

TweenSpec::TweenSpec(GameObject* ownerObject, float fromValue, float toValue, float seconds)
    : owner(ownerObject ? ownerObject->id() : ObjectId{}), from(fromValue), to(toValue), duration(seconds) {}

TweenId TweenRunner::Play(TweenSpec spec) {
    Active tween{nextId_++, std::move(spec), time_.frameCount, 0.0f, 0.0f};
    tween.delayLeft = tween.spec.delay;
    TweenId id = tween.id;
    (stepping_ ? incoming_ : tweens_).push_back(std::move(tween));
    return id;
}

bool TweenRunner::Advance(Active& tw, float dt) {
    TweenSpec& s = tw.spec;
    if (tw.delayLeft > 0.0f) {
        tw.delayLeft -= dt;
        if (tw.delayLeft > 0.0f) return false;
        dt = -tw.delayLeft;  // the rest of the frame counts toward the tween
        tw.delayLeft = 0.0f;
    }
    if (!tw.started) {
        tw.started = true;
        if (s.onStart) s.onStart();
    }
    tw.elapsed += dt;
    float fraction = s.duration > 0.0f ? tw.elapsed / s.duration : 1.0f;
    bool finished = false;
    if (fraction >= 1.0f - kEndEpsilon) {
        bool more = s.loops < 0 || tw.loopsDone + 1 < s.loops;
        if (more) {
            ++tw.loopsDone;
            tw.elapsed = std::max(0.0f, tw.elapsed - s.duration);
            fraction = s.duration > 0.0f ? tw.elapsed / s.duration : 0.0f;
        } else {
            fraction = 1.0f;
            finished = true;
        }
    }
    bool backwards = s.loopType == LoopType::Yoyo && (tw.loopsDone % 2 == 1);
    float eased = Evaluate(s.ease, backwards ? 1.0f - fraction : fraction);
    if (s.onUpdate) s.onUpdate(s.from + (s.to - s.from) * eased);
    return finished;
}

void TweenRunner::Step() {
    stepping_ = true;
    for (size_t i = 0; i < tweens_.size(); ++i) {
        if (tweens_[i].dead || tweens_[i].createdFrame >= time_.frameCount) continue;
        if (tweens_[i].spec.owner && !Object::Lookup(tweens_[i].spec.owner)) {
            tweens_[i].dead = true;
            continue;
        }
        float dt = tweens_[i].spec.ignoreTimeScale ? time_.unscaledDeltaTime : time_.deltaTime;
        if (!Advance(tweens_[i], dt)) continue;
        tweens_[i].dead = true;
        // Move the callback out first: it may play tweens, which must not disturb it.
        if (auto done = std::move(tweens_[i].spec.onComplete)) done();
    }
    stepping_ = false;
    Compact();
}

void TweenRunner::Compact() {
    std::erase_if(tweens_, [](const Active& t) { return t.dead; });
    for (Active& t : incoming_) tweens_.push_back(std::move(t));
    incoming_.clear();
}

void TweenRunner::Kill(TweenId id, bool complete) {
    for (auto* list : {&tweens_, &incoming_}) {
        for (Active& t : *list) {
            if (t.id != id || t.dead) continue;
            t.dead = true;
            if (complete) {
                if (t.spec.onUpdate) t.spec.onUpdate(t.spec.from + (t.spec.to - t.spec.from) * Evaluate(t.spec.ease, 1.0f));
                if (auto done = std::move(t.spec.onComplete)) done();
            }
            if (!stepping_) Compact();
            return;
        }
    }
}

void TweenRunner::KillAll(const GameObject& owner) {
    for (auto* list : {&tweens_, &incoming_})
        for (Active& t : *list)
            if (t.spec.owner == owner.id()) t.dead = true;
    if (!stepping_) Compact();
}

bool TweenRunner::IsPlaying(TweenId id) const {
    for (auto* list : {&tweens_, &incoming_})
        for (const Active& t : *list)
            if (t.id == id) return !t.dead;
    return false;
}

size_t TweenRunner::activeCount() const {
    size_t n = 0;
    for (auto* list : {&tweens_, &incoming_})
        for (const Active& t : *list) n += t.dead ? 0 : 1;
    return n;
}

namespace {

// Plays a 0→1 tween on t's owner that lerps between the value read at the first step and `to`.
template <class Value, class Get, class Set, class Mix>
TweenId TweenValue(Transform& t, Value to, float duration, Ease ease, Get get, Set set, Mix mix) {
    GameObject& owner = t.gameObject();
    auto start = std::make_shared<Value>();
    Ref<Transform> target(t);
    TweenSpec spec(&owner, 0.0f, 1.0f, duration);
    spec.SetEase(ease)
        .OnStart([=] {
            if (Transform* tr = target.get()) *start = get(*tr);
        })
        .OnUpdate([=](float k) {
            if (Transform* tr = target.get()) set(*tr, mix(*start, to, k));
        });
    return owner.scene().tweens().Play(std::move(spec));
}

glm::vec3 MixVec(const glm::vec3& a, const glm::vec3& b, float k) { return a + (b - a) * k; }

}  // namespace

TweenId TweenLocalPosition(Transform& t, const glm::vec3& to, float duration, Ease ease) {
    return TweenValue(t, to, duration, ease, [](Transform& tr) { return tr.localPosition(); },
                      [](Transform& tr, const glm::vec3& v) { tr.SetLocalPosition(v); }, MixVec);
}

TweenId TweenPosition(Transform& t, const glm::vec3& to, float duration, Ease ease) {
    return TweenValue(t, to, duration, ease, [](Transform& tr) { return tr.position(); },
                      [](Transform& tr, const glm::vec3& v) { tr.SetPosition(v); }, MixVec);
}

TweenId TweenLocalScale(Transform& t, const glm::vec3& to, float duration, Ease ease) {
    return TweenValue(t, to, duration, ease, [](Transform& tr) { return tr.localScale(); },
                      [](Transform& tr, const glm::vec3& v) { tr.SetLocalScale(v); }, MixVec);
}

TweenId TweenLocalRotation(Transform& t, const glm::quat& to, float duration, Ease ease) {
    return TweenValue(t, to, duration, ease, [](Transform& tr) { return tr.localRotation(); },
                      [](Transform& tr, const glm::quat& q) { tr.SetLocalRotation(q); },
                      [](const glm::quat& a, const glm::quat& b, float k) { return glm::slerp(a, b, k); });
}

}  // namespace engine

