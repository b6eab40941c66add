#pragma once
// The loading panel over everything at the start of the main scene: the game's title on a sky
// gradient, a filling bar and a hint line, with the timing and hints from data/loading.json.
#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class Scene;
class Transform;
}  // namespace engine
class LoadingGame;

struct LoadingSettings {
    float loadTime = 5.0f;
    std::vector<std::string> hints;
};

// Reads data/loading.json; a broken file throws engine::DataError naming the file and field.
LoadingSettings LoadLoadingSettings(const std::filesystem::path& file);

// Builds the panel as the last (topmost) child of `canvas`, with its LoadingGame; the caller
// fills in the platform switch's hand-over.
LoadingGame& BuildLoadingScreen(engine::Scene& scene, engine::Transform& canvas, const LoadingSettings& settings);
