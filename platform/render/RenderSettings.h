#pragma once
// A scene's lighting and fog. Each scene has its own (RenderWorld::Of(scene).settings), so a
// scene reload starts from what its builder sets.
#include <glm/glm.hpp>

namespace engine {

// Linear fog on view depth: no fog nearer than `start`, full `colour` from `end` on.
struct FogSettings {
    bool enabled = false;
    glm::vec3 colour{0.75f, 0.85f, 0.95f};
    float start = 10.0f;
    float end = 60.0f;
};

struct LightSettings {
    glm::vec3 direction{-0.4f, -1.0f, -0.5f};  // where the light travels (need not be normalised)
    glm::vec3 colour{1.0f, 0.97f, 0.92f};
    float intensity = 0.85f;
    glm::vec3 ambient{0.42f, 0.45f, 0.5f};     // added to every lit surface
};

struct RenderSettings {
    FogSettings fog;
    LightSettings light;
};

}  // namespace engine
