/*
 * Runs value tweens frame by frame from two parallel arrays, one for the numbers a step reads and
 * one for the ids and callbacks. A played tween is appended, advanced by each later step with the
 * scaled or unscaled frame delta, marked dead when it ends, and removed by compaction. Entries do
 * not move during a step, so callbacks may play or kill tweens. The transform helpers at the end
 * build on this with a 0→1 tween.
 */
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

// Keeps the owner's id, not its pointer, so a step can notice that the object is gone. A null
// owner gives an empty id, which skips that check.
TweenSettings::TweenSettings(GameObject* ownerObject, float fromValue, float toValue, float seconds)
    : owner(ownerObject ? ownerObject->id() : ObjectId{}), from(fromValue), to(toValue), duration(seconds) {}

// Both arrays must grow together: one index stands for the same tween in each.
void TweenRunner::List::Add(TweenId id, TweenSettings&& tween, int64_t frame) {
    hot.push_back(Hot{tween.owner, frame, tween.from, tween.to, tween.duration, 0.0f, tween.delay, tween.loops, 0,
                      tween.ease, tween.loopType == LoopType::Yoyo, tween.ignoreTimeScale});
    callbacks.push_back(Callbacks{id, std::move(tween.onStart), std::move(tween.onUpdate), std::move(tween.onComplete)});
}

// During a step new tweens go to a side list, because growing the main arrays would invalidate the
// references the step holds.
TweenId TweenRunner::Play(TweenSettings tween) {
    TweenId id = nextId_++;
    (stepping_ ? incoming_ : tweens_).Add(id, std::move(tween), time_.frameCount);
    return id;
}

// On a yoyo's odd loops the fraction is mirrored before easing: from 0 to 10 at fraction 0.25, a
// linear ease gives 7.5 instead of 2.5.
float TweenRunner::ValueAt(const Hot& tw, float fraction) {
    bool backwards = tw.yoyo && (tw.loopsDone % 2 == 1);
    return tw.from + (tw.to - tw.from) * Evaluate(tw.ease, backwards ? 1.0f - fraction : fraction);
}

// Returns true once the last loop has ended, after handing out the final value.
bool TweenRunner::Advance(Hot& tw, const Callbacks& cb, float dt) {
    if (tw.delayLeft > 0.0f) {
        tw.delayLeft -= dt;
        if (tw.delayLeft > 0.0f) return false;
        // With 0.010 s of delay left and a 0.016 s frame, the tween starts 0.006 s in.
        dt = -tw.delayLeft;  // the rest of the frame counts toward the tween
        tw.delayLeft = 0.0f;
    }
    if (!tw.started) {
        tw.started = true;
        if (cb.onStart) cb.onStart();
    }
    tw.elapsed += dt;
    float fraction = tw.duration > 0.0f ? tw.elapsed / tw.duration : 1.0f;
    bool finished = false;
    if (fraction >= 1.0f - kEndEpsilon) {
        // A negative loop count repeats without end; 0 and 1 both play once.
        bool more = tw.loops < 0 || tw.loopsDone + 1 < tw.loops;
        if (more) {
            ++tw.loopsDone;
            // The overshoot carries into the next loop: 0.52 s of a 0.5 s tween leaves 0.02 s. The
            // max covers an end reached within the epsilon, where the difference is slightly
            // negative.
            tw.elapsed = std::max(0.0f, tw.elapsed - tw.duration);
            fraction = tw.duration > 0.0f ? tw.elapsed / tw.duration : 0.0f;
        } else {
            fraction = 1.0f;
            finished = true;
        }
    }
    if (cb.onUpdate) cb.onUpdate(ValueAt(tw, fraction));
    return finished;
}

void TweenRunner::Step() {
    stepping_ = true;
    const float scaled = time_.deltaTime;
    const float unscaled = time_.unscaledDeltaTime;
    const int64_t frame = time_.frameCount;
    const size_t n = tweens_.hot.size();
    for (size_t i = 0; i < n; ++i) {
        Hot& tw = tweens_.hot[i];
        // A tween played earlier in this same frame waits for the next one.
        if (tw.dead || tw.createdFrame >= frame) continue;
        // When the owner is gone the tween is dropped without its onComplete.
        if (tw.owner && !Object::Lookup(tw.owner)) {
            tw.dead = true;
            continue;
        }
        if (!Advance(tw, tweens_.callbacks[i], tw.ignoreTimeScale ? unscaled : scaled)) continue;
        tweens_.hot[i].dead = true;
        // Move the callback out first: it may play tweens, which must not disturb it.
        if (auto done = std::move(tweens_.callbacks[i].onComplete)) done();
    }
    stepping_ = false;
    Compact();
}

void TweenRunner::Compact() {
    if (incoming_.hot.empty() && std::none_of(tweens_.hot.begin(), tweens_.hot.end(), [](const Hot& t) { return t.dead; }))
        return;
    // Slides live entries down in play order: with the middle of three dead, the third moves to
    // slot 1.
    size_t kept = 0;
    for (size_t i = 0; i < tweens_.hot.size(); ++i) {
        if (tweens_.hot[i].dead) continue;
        if (kept != i) {
            tweens_.hot[kept] = tweens_.hot[i];
            tweens_.callbacks[kept] = std::move(tweens_.callbacks[i]);
        }
        ++kept;
    }
    tweens_.hot.resize(kept);
    tweens_.callbacks.resize(kept);
    // A queued tween that was already killed comes over still dead; the next step skips it and
    // then compacts it away.
    for (size_t i = 0; i < incoming_.hot.size(); ++i) {
        tweens_.hot.push_back(incoming_.hot[i]);
        tweens_.callbacks.push_back(std::move(incoming_.callbacks[i]));
    }
    incoming_.hot.clear();
    incoming_.callbacks.clear();
}

void TweenRunner::Kill(TweenId id, bool complete) {
    for (List* list : {&tweens_, &incoming_}) {
        for (size_t i = 0; i < list->hot.size(); ++i) {
            if (list->callbacks[i].id != id || list->hot[i].dead) continue;
            // Marked dead before the callbacks, so a Kill of the same id from inside them finds
            // nothing.
            list->hot[i].dead = true;
            if (complete) {
                if (list->callbacks[i].onUpdate) {
                    Hot end = list->hot[i];
                    // Without this reset, a yoyo on its way back would complete at its from value.
                    end.loopsDone = 0;
                    end.yoyo = false;
                    list->callbacks[i].onUpdate(ValueAt(end, 1.0f));
                }
                if (auto done = std::move(list->callbacks[i].onComplete)) done();
            }
            // During a step the entry stays in place, and the compaction that ends the step
            // removes it.
            if (!stepping_) Compact();
            return;
        }
    }
}

// Unknown ids and tweens already compacted away read as not playing.
bool TweenRunner::IsPlaying(TweenId id) const {
    for (const List* list : {&tweens_, &incoming_})
        for (size_t i = 0; i < list->hot.size(); ++i)
            if (list->callbacks[i].id == id) return !list->hot[i].dead;
    return false;
}

size_t TweenRunner::activeCount() const {
    size_t n = 0;
    for (const List* list : {&tweens_, &incoming_})
        for (const Hot& t : list->hot) n += t.dead ? 0 : 1;
    return n;
}

namespace {

// Plays a 0→1 tween on t's owner that lerps between the value read at the first step and `to`.
template <class Value, class Get, class Set, class Mix>
TweenId TweenValue(Transform& t, Value to, float duration, Ease ease, Get get, Set set, Mix mix) {
    GameObject& owner = t.gameObject();
    // Shared because the two callbacks are separate copies: onStart writes the value that onUpdate
    // reads.
    auto start = std::make_shared<Value>();
    Ref<Transform> target(t);
    TweenSettings tween(&owner, 0.0f, 1.0f, duration);
    tween.SetEase(ease)
        .OnStart([=] {
            if (Transform* tr = target.get()) *start = get(*tr);
        })
        .OnUpdate([=](float k) {
            if (Transform* tr = target.get()) set(*tr, mix(*start, to, k));
        });
    return owner.scene().tweens().Play(std::move(tween));
}

glm::vec3 MixVec(const glm::vec3& a, const glm::vec3& b, float k) { return a + (b - a) * k; }

}  // namespace

TweenId TweenLocalPosition(Transform& t, const glm::vec3& to, float duration, Ease ease) {
    return TweenValue(t, to, duration, ease, [](Transform& tr) { return tr.localPosition(); },
                      [](Transform& tr, const glm::vec3& v) { tr.SetLocalPosition(v); }, MixVec);
}

// Start and target are both world positions, so a parent moving meanwhile does not shift the path.
TweenId TweenPosition(Transform& t, const glm::vec3& to, float duration, Ease ease) {
    return TweenValue(t, to, duration, ease, [](Transform& tr) { return tr.position(); },
                      [](Transform& tr, const glm::vec3& v) { tr.SetPosition(v); }, MixVec);
}

TweenId TweenLocalScale(Transform& t, const glm::vec3& to, float duration, Ease ease) {
    return TweenValue(t, to, duration, ease, [](Transform& tr) { return tr.localScale(); },
                      [](Transform& tr, const glm::vec3& v) { tr.SetLocalScale(v); }, MixVec);
}

// Slerp turns at an even rate for an even k, and glm's takes the shorter way round.
TweenId TweenLocalRotation(Transform& t, const glm::quat& to, float duration, Ease ease) {
    return TweenValue(t, to, duration, ease, [](Transform& tr) { return tr.localRotation(); },
                      [](Transform& tr, const glm::quat& q) { tr.SetLocalRotation(q); },
                      [](const glm::quat& a, const glm::quat& b, float k) { return glm::slerp(a, b, k); });
}

}  // namespace engine

