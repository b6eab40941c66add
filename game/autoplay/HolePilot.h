#pragma once
// Where the bot steers the hole: toward the nearest object still standing that the hole can take
// (its tier at most the hole's radius tier), as a player who sweeps the platform clean would. An
// object it has chased for a while without getting it (out of reach behind the platform's edge,
// stuck under something larger) is left alone for a time and the next one is chosen.
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Object.h"

class Environments;

namespace autoplay {

class HolePilot {
public:
    // The world direction (x, z) to steer now, not normalised; nothing when there is nothing to
    // go for. `now` is the bot's clock in seconds.
    std::optional<glm::vec2> Steer(double now);
    // Forgets the chase (a new run starts).
    void Reset();

private:
    static constexpr double kRetargetEvery = 0.25;  // seconds between looks for a nearer object
    static constexpr double kGiveUpAfter = 4.0;     // chasing one object longer than this: skip it
    static constexpr double kSkipFor = 20.0;

    struct Skipped {
        engine::Ref<Environments> object;
        double until;
    };
    bool IsSkipped(const Environments& e, double now) const;
    Environments* Nearest(glm::vec3 from, double now) const;

    engine::Ref<Environments> target_;
    double chasingSince_ = 0.0;
    double lastLook_ = -1.0e9;
    std::vector<Skipped> skipped_;
};

// Whether the hole can take this object now: on the platform, still standing, of a tier the
// hole's radius tier reaches.
bool Swallowable(const Environments& e);
// Whether the opening can get over a point: the hole's middle stays inside the steering bounds
// (shrunk by its size), so only what lies within most of its radius of them can go down.
bool WithinReach(glm::vec3 at, float holeSize);

}  // namespace autoplay
