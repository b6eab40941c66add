#pragma once
// Builds a platform's scenery (SceneryData) as one object with one mesh: every ground patch and
// every part of every placed model, in their own colours, under `look` (one draw call however
// much there is), and a blob shadow under each placement that asks for one.
#include <memory>

#include <glm/glm.hpp>

namespace engine {
class GameObject;
class Scene;
struct Material;
}  // namespace engine
struct SceneryData;

// `groundHeight` is the world height of the platform's ground the patches lie on. `look` is
// the scenery's material (lit and opaque; the hole platform's has the opening's window); null
// takes a plain lit one. `shadowLook` is the shadows' (null: the default).
engine::GameObject& BuildScenery(engine::Scene& scene, const SceneryData& scenery, float groundHeight,
                                 std::shared_ptr<engine::Material> look = nullptr,
                                 std::shared_ptr<engine::Material> shadowLook = nullptr);
