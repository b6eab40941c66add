#pragma once
// The --state-out summary of a run: the static game state, every stored key and what the active
// scene holds. Replays compare it, so it has no timing figures (the caller adds those).
#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

nlohmann::json GameStateSummary(engine::Engine& engine);
