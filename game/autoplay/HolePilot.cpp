/*
 * Chooses which object the hole should chase and turns that choice into a direction on the ground.
 * Steer runs the chase: it drops a target that can't be taken any more or has taken too long, asks
 * Nearest for a closer one at intervals, and returns the offset from hole to target. Target, start
 * time and skip list persist between calls, so the clock passed in has to keep moving forward
 * until Reset.
 */
#include "game/autoplay/HolePilot.h"

#include <algorithm>
#include <limits>

#include "game/hole/EnvironmentList.h"
#include "game/hole/Environments.h"
#include "game/hole/HoleController.h"
#include "game/state/Globals.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace autoplay {

bool Swallowable(const Environments& e) {
    return e.gameObject().activeInHierarchy() && e.collectActive && e.collectLevel <= Globals::holeRadiusLevel;
}

bool WithinReach(glm::vec3 at, float size) { return HoleController::WithinReach(at, size); }

void HolePilot::Reset() {
    // chasingSince_ can stay stale: with no target, the next Steer looks at once and stamps it on
    // choosing one.
    target_.reset();
    skipped_.clear();
    lastLook_ = -1.0e9;
}

bool HolePilot::IsSkipped(const Environments& e, double now) const {
    for (const Skipped& s : skipped_)
        if (s.object.get() == &e && s.until > now) return true;
    return false;
}

Environments* HolePilot::Nearest(glm::vec3 from, double now) const {
    const EnvironmentList* list = EnvironmentList::Instance;
    if (!list || !HoleController::Instance) return nullptr;
    const float size = HoleController::Instance->transform().localScale().x;
    Environments* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const auto* tier : {&list->L1environments, &list->L2environments, &list->L3environments}) {
        for (const engine::Ref<Environments>& ref : *tier) {
            Environments* e = ref.get();
            if (!e || !Swallowable(*e) || IsSkipped(*e, now)) continue;
            const glm::vec3 at = e->transform().position();
            if (!WithinReach(at, size)) continue;
            const float d = glm::length(glm::vec2(at.x - from.x, at.z - from.z));
            // Strictly less, so at equal distance the object met first wins, which favours the
            // lower tier list.
            if (d < bestDistance) {
                bestDistance = d;
                best = e;
            }
        }
    }
    return best;
}

std::optional<glm::vec2> HolePilot::Steer(double now) {
    const HoleController* controller = HoleController::Instance;
    if (!controller) return std::nullopt;
    const engine::Transform* hole = controller->transform().parent();
    const glm::vec3 from = hole ? hole->position() : controller->transform().position();

    std::erase_if(skipped_, [now](const Skipped& s) { return !s.object || s.until <= now; });
    Environments* target = target_.get();
    if (target && !Swallowable(*target)) target = nullptr;
    // A chase begun at 10.0 is given up at 14.1 and the object skipped until 34.1. Clearing the
    // target forces a new look in this same call, with the skip already in place.
    if (target && now - chasingSince_ > kGiveUpAfter) {
        skipped_.push_back({target_, now + kSkipFor});
        target = nullptr;
    }
    if (!target || now - lastLook_ >= kRetargetEvery) {
        lastLook_ = now;
        Environments* nearest = Nearest(from, now);
        // While the nearest object stays the same, the chase clock keeps running; restarting it at
        // each look would keep kGiveUpAfter from being reached.
        if (nearest != target) {
            target = nearest;
            target_ = nearest;
            chasingSince_ = now;
        }
    }
    if (!target) {
        // A dropped target with no replacement compares equal to the null result above, so target_
        // still holds the old object until cleared here.
        target_.reset();
        return std::nullopt;
    }
    const glm::vec3 at = target->transform().position();
    glm::vec2 way(at.x - from.x, at.z - from.z);
    // Right over it: keep stirring a little so the opening passes under all of it.
    if (glm::length(way) < 0.05f) way = {0.0f, 1.0f};
    return way;
}

}  // namespace autoplay
