#pragma once
// The --state-out summary of a run: the static game state, every stored key, what the active
// scene holds and a progress block (sites bought, areas open, items delivered, money earned).
// Replays compare it, so it has no timing figures (the caller adds those).
#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

nlohmann::json GameStateSummary(engine::Engine& engine);
