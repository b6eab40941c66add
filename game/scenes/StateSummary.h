#pragma once
// The --state-out summary of a run: the static game state, every stored key, what the active
// scene holds, a progress block (sites bought, areas open, items delivered, money earned, the items
// lying loose on the character platform) and the pacing log (when each of those moments happened).
// Replays compare it, so it has no timing figures (the caller adds those).
#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

nlohmann::json GameStateSummary(engine::Engine& engine);

// Feeds the pacing log (game/state/PacingLog.h) with this frame's state; run it once a frame,
// after the frame. Cheap: it reads the counters and the sites still listed for sale.
void ObservePacing(engine::Engine& engine);
