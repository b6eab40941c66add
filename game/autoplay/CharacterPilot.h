#pragma once
// What the bot does with the character on the lower platform, as a player would: carry what the
// open sites still need, hand it over on the site the arrow shows (or the nearest one that takes
// something carried), visit the upgrade area when an upgrade is affordable, pick up the banknote
// piles, and stand on the transfer pad once the stack is empty and nothing is left to pick up.
// Every walk follows the navigation mesh's path around buildings and props.
//
// It decides from the game's state and answers with a move: walk (a world direction on the
// ground), stand with the finger lifted (on a site, the upgrade area or the pad), or nothing.
#include <array>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Object.h"

namespace engine {
class Component;
class Transform;
}  // namespace engine
class BuyBuild;

namespace autoplay {

struct CharacterMove {
    enum class Kind { Idle, Walk, Stand } kind = Kind::Idle;
    glm::vec3 direction{0.0f};  // Walk: the world direction to go, on the ground
};

class CharacterPilot {
public:
    CharacterMove Next(double now);
    // Forgets the goal and the path (control came back after something else had it).
    void Reset();
    // A hole run began: every banknote pile is worth a visit again.
    void NewCycle();

private:
    enum class Goal { None, Item, Deliver, Upgrade, Banknotes, Pad, StepOff };
    static constexpr double kLookEvery = 0.5;     // seconds between scans of the ground
    static constexpr double kReplanEvery = 0.3;   // seconds between path queries
    static constexpr double kSkipFor = 20.0;      // an unreachable goal is left alone this long
    static constexpr double kUpgradeRest = 25.0;  // after a visit to the upgrade area

    struct Skipped {
        engine::Ref<engine::Component> object;
        double until;
    };

    void Look(double now);
    void Choose(double now, glm::vec3 at);
    bool IsSkipped(const engine::Component* c, double now) const;
    void Skip(const engine::Component* c, double now);
    void SetGoal(Goal goal, engine::Component* object, glm::vec3 spot, double now, glm::vec3 from);
    CharacterMove WalkTo(glm::vec3 from, double now);
    CharacterMove StandOn(double now);
    // Walks a few metres off the spot stood on, toward the platform's middle.
    void StepOff(double now);
    static constexpr float kStepOffDistance = 4.0f;

    // From the last scan of the ground.
    std::vector<engine::Ref<engine::Component>> items_;      // settled items (Collectable)
    std::vector<engine::Ref<engine::Component>> banknotes_;  // banknote piles (MoneyCollect)
    double lastLook_ = -1.0e9;

    Goal goal_ = Goal::None;
    engine::Ref<engine::Component> goalObject_;
    glm::vec3 spot_{0.0f};
    double goalSince_ = 0.0;
    double goalDeadline_ = 0.0;
    double standingSince_ = -1.0;
    int carriedAtStand_ = 0;
    double upgradeRestUntil_ = 0.0;

    std::vector<glm::vec3> path_;
    double lastPlan_ = -1.0e9;
    std::vector<Skipped> skipped_;
    std::vector<engine::Ref<engine::Component>> visitedPiles_;  // since the last hole run
    engine::Ref<engine::Component> retriedSite_;  // a site stepped off and walked onto again
};

}  // namespace autoplay
