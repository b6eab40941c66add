#pragma once
// Low-poly models described as a list of coloured primitive parts (in data or in code).
//
// Every part becomes a child object with a MeshRenderer (or, for things many copies of which stand
// about, the whole model one mesh on one renderer: BuildCombinedModel). The meshes are unit
// primitives scaled by the part's transform, and a part's colour is its renderer's tint over one shared white
// material (one more for see-through parts), so all opaque parts of one shape in the scene go
// into one instanced draw call whatever their colours.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class DataReader;
class GameObject;
class Scene;
class Transform;
class Mesh;
struct Material;
}  // namespace engine

enum class PartShape { Box, RoundedBox, Cylinder, Cone, Sphere };

struct PartDescription {
    std::string name = "Part";
    PartShape shape = PartShape::Box;
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};  // Euler angles in degrees
    glm::vec3 size{1.0f};
    glm::vec4 colour{1.0f};
};

struct ModelDescription {
    std::vector<PartDescription> parts;
};

// Blob shadows on the character platform lie this high: over everything that lies flat on its
// ground (scenery up to 2 cm, site pads 5 cm, plot outlines 7 cm), never in one plane with it.
inline constexpr float kLowerShadowLift = 0.075f;

// A model of more parts, or a part larger on a side (metres), is refused when read.
inline constexpr size_t kMaxModelParts = 64;
inline constexpr float kMaxPartSize = 500.0f;

// Reads `[{"shape": "box", "position": [..], "rotation": [..], "size": [..], "color": "#rrggbb"}, ...]`.
ModelDescription ReadModel(const engine::DataReader& parts);
// "#rrggbb", "#rrggbbaa" or [r, g, b] / [r, g, b, a] in 0..1.
glm::vec4 ReadColour(const engine::DataReader& value);
glm::vec4 HexColour(const std::string& hex);  // throws std::invalid_argument on a bad string

// Builds the model as a root object named `name` with one child per part.
engine::GameObject& BuildModel(engine::Scene& scene, const ModelDescription& model, const std::string& name,
                               engine::Transform* parent = nullptr);
// Adds one part under `parent`.
engine::GameObject& AddPart(engine::Scene& scene, engine::Transform& parent, const PartDescription& part);

// The whole model as one mesh, each part's colour in its vertices: made once per distinct model
// and shared by every copy.
std::shared_ptr<engine::Mesh> CombinedModelMesh(const ModelDescription& model);
// Builds the model as one object named `name` that draws CombinedModelMesh with the parts' white
// material: it looks the same as BuildModel's, for a thing many copies of which stand about and
// whose parts never move on their own (an item). A model with a see-through part is built part by
// part (BuildModel).
engine::GameObject& BuildCombinedModel(engine::Scene& scene, const ModelDescription& model, const std::string& name,
                                       engine::Transform* parent = nullptr);

// The shared unit meshes and per-colour materials.
std::shared_ptr<engine::Mesh> UnitMesh(PartShape shape);
std::shared_ptr<engine::Material> SharedMaterial(const glm::vec4& colour, bool lit = true);
// The white material parts are drawn with (their colour is the tint): lit, see-through when
// the part's colour is.
std::shared_ptr<engine::Material> PartMaterial(bool transparent);
// The look of a part that cannot be had yet: its own colour greyed by `saturation` (0..1) and
// multiplied by `shade`; one material per pair, so locked parts batch like the others.
std::shared_ptr<engine::Material> LockedPartMaterial(const glm::vec4& shade, float saturation);
