#include "game/autoplay/CharacterPilot.h"

#include <algorithm>
#include <limits>

#include "game/autoplay/Budget.h"
#include "game/carrying/Collectable.h"
#include "game/carrying/StackCollect.h"
#include "game/construction/AvailableForPurchase.h"
#include "game/construction/BuyBuild.h"
#include "game/construction/IndicatorManager.h"
#include "game/construction/MoneyCollect.h"
#include "game/hole/TransUpPlatform.h"
#include "game/player/PlayerController.h"
#include "game/state/Globals.h"
#include "game/upgrades/CharacterUpgradeSettings.h"
#include "game/upgrade_panels/CharacterUpgradeManager.h"
#include "game/upgrade_panels/UpgradeAreaCharacter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavigationWorld.h"

namespace autoplay {
namespace {

constexpr float kArrived = 0.45f;     // metres from a spot to stand on it
constexpr float kCornerReached = 0.3f;
constexpr float kUnreachable = 1.2f;  // metres between a path's end and its goal
constexpr int kWorthAVisit = 3;       // banknotes on a pile
constexpr double kStandPatience = 1.5;  // on a site: the delivery starts within this
constexpr double kPadPatience = 0.6;    // on the pad: its charge starts within this
constexpr float kMagnetReach = 1.5f;     // metres the magnet takes from at magnet scale 1 (carrying.json)
constexpr float kUnwantedDetour = 2.0f;  // metres an unwanted item beside a wanted one counts as
constexpr float kKeepTarget = 3.0f;      // metres nearer another item must be to change the target

// Distance on the ground, leaving height out, so an object's raised or sunken origin does not
// count: (0, 0, 0) to (3, 7, 4) is 5.
float Flat(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

// `count` takes in every live item, while `kinds` holds only those with an id from 0 to 2, so the
// kinds can add up to less than the count.
struct Carried {
    int count = 0;
    std::array<int, 3> kinds{};
};

Carried ReadCarried(const PlayerController& player) {
    Carried c;
    if (const StackCollect* stack = player._stackCollect.get())
        for (const auto& ref : stack->collectionTrs)
            if (const Collectable* item = ref.get()) {
                ++c.count;
                if (item->collectID >= 0 && item->collectID < 3) ++c.kinds[static_cast<size_t>(item->collectID)];
            }
    return c;
}

// The order must match the ids that index Carried::kinds, since the two arrays are compared slot
// by slot. Clamping at zero keeps a negative count at one site from cancelling another site's need
// when Choose adds them up.
std::array<int, 3> Remaining(const BuyBuild& site) {
    return {std::max(0, site.woodCountCurrent), std::max(0, site.plasticCountCurrent), std::max(0, site.ironCountCurrent)};
}

// The sites still for sale (those of the open area).
std::vector<BuyBuild*> OpenSites() {
    std::vector<BuyBuild*> out;
    if (const AvailableForPurchase* sale = AvailableForPurchase::Instance)
        for (const auto& ref : sale->_buyBuild)
            if (BuyBuild* site = ref.get(); site && site->isbuy && site->gameObject().activeInHierarchy())
                out.push_back(site);
    return out;
}

bool Takes(const BuyBuild& site, const Carried& carried) {
    const auto need = Remaining(site);
    // One matching kind is enough; the load need not cover the whole of what the site still lacks.
    for (size_t k = 0; k < 3; ++k)
        if (need[k] > 0 && carried.kinds[k] > 0) return true;
    return false;
}

// The site the arrow shows when it takes something carried, else the nearest one that does.
BuyBuild* DeliverySite(const Carried& carried, glm::vec3 from) {
    const std::vector<BuyBuild*> sites = OpenSites();
    if (const IndicatorManager* arrow = IndicatorManager::Instance)
        if (const engine::Transform* shown = arrow->target.get())
            for (BuyBuild* site : sites)
                if (&site->transform() == shown && Takes(*site, carried)) return site;
    BuyBuild* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (BuyBuild* site : sites) {
        const float d = Flat(site->transform().position(), from);
        if (Takes(*site, carried) && d < bestDistance) {
            bestDistance = d;
            best = site;
        }
    }
    return best;
}

bool UpgradeAffordable() {
    const CharacterUpgradeManager* manager = CharacterUpgradeManager::Instance;
    if (!manager || !manager->_characterUpgradeSettings) return false;
    const CharacterUpgradeSettings& t = *manager->_characterUpgradeSettings;
    // The level is checked against the maximum before its next price is asked for. Passing false
    // makes these purchases respect the money reserved for the hole's size.
    const auto fits = [](const auto& table, int32_t level) {
        return !table.IsMax(level) && WorthBuying(table.NextCost(level), false);
    };
    return fits(t.magnetRadius, Globals::magnetRadiusLevel) || fits(t.characterSpeed, Globals::characterSpeedLevel) ||
           fits(t.stackCapacity, Globals::stackCapacityLevel);
}

const UpgradeAreaCharacter* UpgradeArea() {
    const CharacterUpgradeManager* manager = CharacterUpgradeManager::Instance;
    return manager ? manager->_upgradeAreaCharacter.get() : nullptr;
}

// The pad is reached through the indicator's control centre transform; if any link is missing
// there is no pad, and Choose passes over that goal.
const TransUpPlatform* Pad() {
    const IndicatorManager* arrow = IndicatorManager::Instance;
    const engine::Transform* pad = arrow ? arrow->controlCenterTR.get() : nullptr;
    return pad ? pad->gameObject().GetComponent<TransUpPlatform>() : nullptr;
}

}  // namespace

// Visited piles are forgotten only here, when a hole run begins, and not in Reset. Within one
// cycle, a pile already walked to is therefore not chosen again.
void CharacterPilot::NewCycle() { visitedPiles_.clear(); }

// Run each time control of the character starts afresh. Skips and the upgrade rest survive it, so
// the bot does not go straight back to what it has just left. The look time far in the past makes
// the next call of Next survey the scene at once.
void CharacterPilot::Reset() {
    goal_ = Goal::None;
    goalObject_.reset();
    path_.clear();
    standingSince_ = -1.0;
    lastLook_ = -1.0e9;
}

bool CharacterPilot::IsSkipped(const engine::Component* c, double now) const {
    // The time is tested as well as the object, because expired entries stay in the list until the
    // next Look clears them.
    for (const Skipped& s : skipped_)
        if (s.object.get() == c && s.until > now) return true;
    return false;
}

void CharacterPilot::Skip(const engine::Component* c, double now) {
    // A step off has no object, so null is ignored. The const_cast is there only to build the
    // reference; nothing is changed through it.
    if (c) skipped_.push_back({engine::Ref<engine::Component>(const_cast<engine::Component*>(c)), now + kSkipFor});
}

// Searching the whole scene is kept to intervals and the results are held as references. An object
// may vanish between two looks, which is why Choose checks each one for null.
void CharacterPilot::Look(double now) {
    lastLook_ = now;
    items_.clear();
    banknotes_.clear();
    const PlayerController* player = PlayerController::Instance;
    if (!player) return;
    engine::Scene& scene = player->scene();
    for (Collectable* item : scene.FindObjectsOfType<Collectable>()) items_.emplace_back(item);
    for (MoneyCollect* pile : scene.FindObjectsOfType<MoneyCollect>()) banknotes_.emplace_back(pile);
    std::erase_if(skipped_, [now](const Skipped& s) { return !s.object || s.until <= now; });
}

void CharacterPilot::SetGoal(Goal goal, engine::Component* object, glm::vec3 spot, double now, glm::vec3 from) {
    // Choosing the same goal again only updates the spot. If the deadline were renewed as well,
    // the regular survey would keep pushing it back and a goal that is never reached would not
    // time out.
    if (goal == goal_ && object == goalObject_.get() && goal != Goal::None) {
        spot_ = spot;
        return;
    }
    goal_ = goal;
    goalObject_ = object;
    spot_ = spot;
    goalSince_ = now;
    standingSince_ = -1.0;
    path_.clear();
    lastPlan_ = -1.0e9;
    const float speed = PlayerController::Instance ? std::max(1.0f, PlayerController::Instance->MoveSpeed()) : 4.0f;
    // A walk around buildings is rarely more than twice the straight line.
    goalDeadline_ = now + 4.0 + 2.5 * Flat(from, spot) / speed;
}

void CharacterPilot::Choose(double now, glm::vec3 at) {
    const PlayerController& player = *PlayerController::Instance;
    const Carried carried = ReadCarried(player);
    const int capacity = player._characterUpgradeSettings ? player._characterUpgradeSettings->CurrentStackCapacity() : 10;

    // What the open sites still need beyond what is carried.
    std::array<int, 3> wanted{};
    for (const BuyBuild* site : OpenSites()) {
        const auto need = Remaining(*site);
        for (size_t k = 0; k < 3; ++k) wanted[k] += need[k];
    }
    for (size_t k = 0; k < 3; ++k) wanted[k] -= carried.kinds[k];

    // The magnet takes whatever it touches, and an item no site wants fills the stack until the
    // next hole run: a wanted item counts as further for every unwanted one within the magnet's
    // reach of it. The item already walked to is kept unless another is clearly nearer, so the
    // choice does not swing back and forth as the pile around it changes.
    std::vector<glm::vec3> unwanted;
    for (const auto& ref : items_) {
        const auto* c = static_cast<const Collectable*>(ref.get());
        if (c && c->collectActive && c->collectID >= 0 && c->collectID < 3 && wanted[static_cast<size_t>(c->collectID)] <= 0)
            unwanted.push_back(c->transform().position());
    }
    const float reach =
        kMagnetReach * (player._characterUpgradeSettings ? player._characterUpgradeSettings->CurrentMagnetRadius() : 1.0f);
    const auto reckoned = [&](const glm::vec3& p) {
        float d = Flat(p, at);
        for (const glm::vec3& u : unwanted)
            if (Flat(u, p) < reach) d += kUnwantedDetour;
        return d;
    };
    Collectable* item = nullptr;
    float itemDistance = std::numeric_limits<float>::max();
    for (const auto& ref : items_) {
        auto* c = static_cast<Collectable*>(ref.get());
        if (!c || !c->collectActive || !c->gameObject().activeInHierarchy() || IsSkipped(c, now)) continue;
        if (c->collectID < 0 || c->collectID > 2 || wanted[static_cast<size_t>(c->collectID)] <= 0) continue;
        const glm::vec3 p = c->transform().position();
        if (Flat(p, at) >= itemDistance) continue;
        float d = reckoned(p);
        if (goal_ == Goal::Item && c == goalObject_.get()) d -= kKeepTarget;
        if (d < itemDistance) {
            itemDistance = d;
            item = c;
        }
    }
    MoneyCollect* pile = nullptr;
    float pileDistance = std::numeric_limits<float>::max();
    for (const auto& ref : banknotes_) {
        auto* p = static_cast<MoneyCollect*>(ref.get());
        if (!p || p->moneyNum < kWorthAVisit || !p->gameObject().activeInHierarchy() || IsSkipped(p, now)) continue;
        if (std::find(visitedPiles_.begin(), visitedPiles_.end(), engine::Ref<engine::Component>(p)) != visitedPiles_.end())
            continue;
        const float d = Flat(p->transform().position(), at);
        if (d < pileDistance) {
            pileDistance = d;
            pile = p;
        }
    }

    BuyBuild* site = carried.count > 0 ? DeliverySite(carried, at) : nullptr;
    if (site && IsSkipped(site, now)) site = nullptr;
    const UpgradeAreaCharacter* area = UpgradeArea();

    if (site && carried.count >= capacity) {
        SetGoal(Goal::Deliver, site, site->transform().position(), now, at);
    } else if (area && now >= upgradeRestUntil_ && UpgradeAffordable()) {
        SetGoal(Goal::Upgrade, const_cast<UpgradeAreaCharacter*>(area), area->transform().position(), now, at);
    } else if (item && carried.count < capacity) {
        SetGoal(Goal::Item, item, item->transform().position(), now, at);
    } else if (site) {
        SetGoal(Goal::Deliver, site, site->transform().position(), now, at);
    } else if (pile) {
        SetGoal(Goal::Banknotes, pile, pile->transform().position(), now, at);
    } else if (const TransUpPlatform* pad = Pad(); pad && !IsSkipped(pad, now)) {
        SetGoal(Goal::Pad, const_cast<TransUpPlatform*>(pad), pad->transform().position(), now, at);
    } else {
        SetGoal(Goal::None, nullptr, at, now, at);
    }
}

CharacterMove CharacterPilot::Next(double now) {
    PlayerController* player = PlayerController::Instance;
    if (!player || !PlayerController::hasControl()) {
        // Whatever took control (the pad firing, the upgrade panel, an area preview) ends the goal.
        goal_ = Goal::None;
        goalObject_.reset();
        standingSince_ = -1.0;
        return {};
    }
    const glm::vec3 at = player->root().position();
    if (now - lastLook_ >= kLookEvery) {
        Look(now);
        // A stand in progress and a step off finish before anything else is chosen.
        if (standingSince_ < 0.0 && goal_ != Goal::StepOff) Choose(now, at);
    }
    // The goal went away (picked up, bought, emptied): choose again.
    if (goal_ != Goal::None && goal_ != Goal::StepOff && !goalObject_) Choose(now, at);
    if (goal_ == Goal::StepOff && Flat(at, spot_) <= kArrived) Choose(now, at);
    if (goal_ == Goal::Item) {
        const auto* item = static_cast<const Collectable*>(goalObject_.get());
        if (!item || !item->collectActive) Choose(now, at);
    }
    if (goal_ == Goal::Banknotes) {
        const auto* pile = static_cast<const MoneyCollect*>(goalObject_.get());
        if (pile && Flat(at, spot_) <= kArrived) visitedPiles_.push_back(goalObject_);
        if (!pile || pile->moneyNum <= 0 || Flat(at, spot_) <= kArrived) Choose(now, at);
    }
    // At an item that the magnet did not take (it became collectable while already inside the
    // magnet, or a building rose over it): leave it for a while.
    if (goal_ == Goal::Item && Flat(at, spot_) <= kArrived) {
        Skip(goalObject_.get(), now);
        Choose(now, at);
    }
    if (goal_ == Goal::None) return {};
    if (standingSince_ < 0.0 && now > goalDeadline_) {
        Skip(goalObject_.get(), now);
        goal_ = Goal::None;
        return {};
    }

    const bool stands = goal_ == Goal::Deliver || goal_ == Goal::Upgrade || goal_ == Goal::Pad;
    if (stands && (standingSince_ >= 0.0 || Flat(at, spot_) <= kArrived)) return StandOn(now);
    return WalkTo(at, now);
}

CharacterMove CharacterPilot::StandOn(double now) {
    if (standingSince_ < 0.0) {
        standingSince_ = now;
        carriedAtStand_ = PlayerController::Instance ? ReadCarried(*PlayerController::Instance).count : 0;
        if (goal_ == Goal::Upgrade) upgradeRestUntil_ = now + kUpgradeRest;
    }
    const double stood = now - standingSince_;
    bool done = false;
    switch (goal_) {
        case Goal::Deliver: {
            const int carried = PlayerController::Instance ? ReadCarried(*PlayerController::Instance).count : 0;
            if (carried < carriedAtStand_) {
                retriedSite_.reset();
                done = true;
            } else if (stood > kStandPatience) {
                // A site takes a delivery only from a character that walked onto it: one that
                // stayed on its pad since the last delivery (picking up items beside it) steps
                // off and comes back once before the site is left alone.
                if (retriedSite_.get() == goalObject_.get()) {
                    retriedSite_.reset();
                    Skip(goalObject_.get(), now);
                    done = true;
                } else {
                    retriedSite_ = goalObject_;
                    StepOff(now);
                    return {CharacterMove::Kind::Stand, {}};
                }
            }
            break;
        }
        case Goal::Upgrade: done = stood > 3.0; break;  // the panel takes control away after 2 s
        case Goal::Pad: {
            const auto* pad = static_cast<const TransUpPlatform*>(goalObject_.get());
            // Back from a run the character stands on the pad: it fires again only after a step off.
            if (stood > kPadPatience && (!pad || !pad->transActive)) {
                StepOff(now);
                return {CharacterMove::Kind::Stand, {}};
            }
            break;
        }
        default: done = true; break;
    }
    if (done) {
        goal_ = Goal::None;
        standingSince_ = -1.0;
        lastLook_ = -1.0e9;  // choose again on the next frame
    }
    return {CharacterMove::Kind::Stand, {}};
}

void CharacterPilot::StepOff(double now) {
    const PlayerController& player = *PlayerController::Instance;
    const glm::vec3 at = player.root().position();
    // `spot_` is still the pad's position at this point; SetGoal below replaces it with the place
    // to step to.
    glm::vec3 away = player.playerFirstPos - spot_;
    away.y = 0.0f;
    // Normalising a vector of almost no length would give no usable direction, so a fixed one
    // along -z stands in when the first position lies on the pad.
    away = glm::length(away) > 0.1f ? glm::normalize(away) : glm::vec3(0.0f, 0.0f, -1.0f);
    SetGoal(Goal::StepOff, nullptr, spot_ + away * kStepOffDistance, now, at);
    // The target takes the character's own height in place of the pad's, so the path is sought on
    // the level being walked.
    spot_.y = at.y;
}

CharacterMove CharacterPilot::WalkTo(glm::vec3 from, double now) {
    if (now - lastPlan_ >= kReplanEvery || path_.empty()) {
        lastPlan_ = now;
        path_.clear();
        engine::NavigationWorld& nav = PlayerController::Instance->scene().System<engine::NavigationWorld>();
        engine::NavPath path = nav.FindPath(from, spot_);
        if (path.status == engine::NavPathStatus::Invalid && goal_ != Goal::StepOff) {
            // Standing off the walkable ground (a building rose where the character stood and
            // pushed it aside): no path starts here, so it walks straight back toward the
            // platform's middle, as a person would, and plans again from there.
            const glm::vec3 middle = PlayerController::Instance->playerFirstPos;
            if (nav.FindPath(from, middle).status == engine::NavPathStatus::Invalid) {
                path_ = {from, middle};
                glm::vec3 way = middle - from;
                way.y = 0.0f;
                if (glm::length(way) > 1e-3f) return {CharacterMove::Kind::Walk, glm::normalize(way)};
            }
        }
        // What the path cannot get near (beyond the platform's edge, inside a building) is left
        // alone: the magnet reaches a little past the path's end, nothing else does.
        const bool farFromEnd = path.status == engine::NavPathStatus::Invalid || path.corners.empty() ||
                                Flat(path.corners.back(), spot_) > kUnreachable;
        if (path.status != engine::NavPathStatus::Complete && farFromEnd && goal_ != Goal::StepOff) {
            Skip(goalObject_.get(), now);
            goal_ = Goal::None;
            return {};
        }
        if (path.valid()) path_ = std::move(path.corners);
        if (path_.empty()) path_.push_back(spot_);
    }
    // The first corner is where the path was planned from: the walk goes on to the next one
    // still ahead.
    glm::vec3 next = path_.back();
    for (size_t i = 1; i < path_.size(); ++i)
        if (Flat(path_[i], from) > kCornerReached) {
            next = path_[i];
            break;
        }
    glm::vec3 way = next - from;
    way.y = 0.0f;
    if (glm::length(way) < 1e-3f) return {CharacterMove::Kind::Stand, {}};
    return {CharacterMove::Kind::Walk, glm::normalize(way)};
}

}  // namespace autoplay
