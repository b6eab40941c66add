/*
 * Turns part lists from data into checked descriptions, and those into scene objects drawn with
 * cached meshes and materials. A model is built either part by part, each a child object with its
 * own tint, or baked into a single mesh whose vertices carry the colours; both ways start from the
 * same unit meshes and apply scale, turn and move in the same order. The caches are statics that
 * keep their entries until the program ends. Whatever they hand out is shared, so changing a
 * returned mesh or material changes it for every holder.
 */
#include "game/models/ModelParts.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/data/DataReader.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshCombiner.h"
#include "platform/render/MeshRenderer.h"

namespace {

// Names match exactly, case included. A new shape needs a line here, its name in the failure text
// and a case in UnitMesh, which otherwise returns a null mesh that CombinedModelMesh would
// dereference.
PartShape ReadShape(const engine::DataReader& value) {
    std::string s = value.String();
    if (s == "box") return PartShape::Box;
    if (s == "roundedBox") return PartShape::RoundedBox;
    if (s == "cylinder") return PartShape::Cylinder;
    if (s == "cone") return PartShape::Cone;
    if (s == "sphere") return PartShape::Sphere;
    value.Fail("one of box, roundedBox, cylinder, cone, sphere");
}

// Returns -1 for anything that is not a hex digit, so that the caller can tell it from the digit
// 0.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

glm::vec4 HexColour(const std::string& hex) {
    if ((hex.size() != 7 && hex.size() != 9) || hex[0] != '#') throw std::invalid_argument("a colour \"#rrggbb\"");
    glm::vec4 c(1.0f);
    // Reads one channel per pair of digits: 7 characters give i = 0 to 2 and leave alpha at 1, 9
    // characters also fill alpha. "#ff8000" becomes 255, 128 and 0 over 255, about (1, 0.502, 0,
    // 1).
    for (size_t i = 0; i * 2 + 1 < hex.size(); ++i) {
        int hi = HexDigit(hex[1 + i * 2]), lo = HexDigit(hex[2 + i * 2]);
        if (hi < 0 || lo < 0) throw std::invalid_argument("a colour \"#rrggbb\"");
        c[static_cast<int>(i)] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return c;
}

glm::vec4 ReadColour(const engine::DataReader& value) {
    if (value.IsArray()) {
        size_t n = value.Size();
        if (n != 3 && n != 4) value.Fail("a colour [r, g, b] or [r, g, b, a]");
        glm::vec4 c(1.0f);
        for (size_t i = 0; i < n; ++i) {
            c[static_cast<int>(i)] = value[i].Float();
            // Written as a negated range test so that NaN, which fails both comparisons, is
            // refused too.
            if (!(c[static_cast<int>(i)] >= 0.0f && c[static_cast<int>(i)] <= 1.0f)) value[i].Fail("a number from 0 to 1");
        }
        return c;
    }
    try {
        return HexColour(value.String());
    } catch (const std::invalid_argument&) {
        // Reports a malformed string through the reader, like the other bad values here, instead
        // of letting std::invalid_argument reach the caller.
        value.Fail("a colour \"#rrggbb\" or \"#rrggbbaa\"");
    }
}

ModelDescription ReadModel(const engine::DataReader& parts) {
    ModelDescription model;
    // Called for its bounds alone; the size it returns is not used.
    parts.Size(0, kMaxModelParts);
    parts.ForEach([&](const engine::DataReader& p) {
        p.AllowOnlyFields({"name", "shape", "position", "rotation", "size", "color"});
        PartDescription part;
        part.name = p.String("name", "Part");
        part.shape = ReadShape(p["shape"]);
        part.position = p.Vec3("position", glm::vec3(0.0f));
        part.rotation = p.Vec3("rotation", glm::vec3(0.0f));
        part.size = p.Vec3("size", glm::vec3(1.0f));
        // The size becomes the scale of a unit mesh: zero would flatten the part and a negative
        // value mirror it. NaN is refused as well.
        for (int i = 0; i < 3; ++i)
            if (!(part.size[i] > 0.0f && part.size[i] <= kMaxPartSize))
                p["size"].Fail("sizes above 0 and at most " + std::to_string(static_cast<int>(kMaxPartSize)));
        part.colour = p.Has("color") ? ReadColour(p["color"]) : glm::vec4(1.0f);
        model.parts.push_back(part);
    });
    return model;
}

std::shared_ptr<engine::Mesh> UnitMesh(PartShape shape) {
    static std::map<PartShape, std::shared_ptr<engine::Mesh>> cache;
    // The lookup inserts an empty slot for a shape not seen before, and the reference lets the
    // switch fill it in place.
    auto& slot = cache[shape];
    if (!slot) {
        switch (shape) {
            case PartShape::Box: slot = std::make_shared<engine::Mesh>(engine::meshes::Box()); break;
            // The rounding is part of the unit mesh, so an uneven part size stretches the corners
            // along with the box.
            case PartShape::RoundedBox:
                slot = std::make_shared<engine::Mesh>(engine::meshes::RoundedBox(glm::vec3(1.0f), 0.18f, 2));
                break;
            case PartShape::Cylinder: slot = std::make_shared<engine::Mesh>(engine::meshes::Cylinder(0.5f, 1.0f, 14)); break;
            case PartShape::Cone: slot = std::make_shared<engine::Mesh>(engine::meshes::Cone(0.5f, 1.0f, 14)); break;
            case PartShape::Sphere: slot = std::make_shared<engine::Mesh>(engine::meshes::Sphere(0.5f, 6, 10)); break;
        }
    }
    return slot;
}

std::shared_ptr<engine::Material> SharedMaterial(const glm::vec4& colour, bool lit) {
    using Key = std::tuple<int, int, int, int, bool>;
    static std::map<Key, std::shared_ptr<engine::Material>> cache;
    // Rounds a channel to the nearest of 256 steps, so nearly equal colours share a material: 0.5
    // and 0.501 both give 128. The first colour asked for in a step is the one the material keeps.
    auto q = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
    auto& slot = cache[Key{q(colour.r), q(colour.g), q(colour.b), q(colour.a), lit}];
    if (!slot) {
        slot = colour.a < 1.0f ? engine::Material::Transparent(colour, lit)
                               : (lit ? engine::Material::Lit(colour) : engine::Material::Unlit(colour));
    }
    return slot;
}

std::shared_ptr<engine::Material> PartMaterial(bool transparent) {
    static const auto opaque = engine::Material::Lit(glm::vec4(1.0f), "Part");
    static const auto seeThrough = engine::Material::Transparent(glm::vec4(1.0f), true, "SeeThroughPart");
    return transparent ? seeThrough : opaque;
}

std::shared_ptr<engine::Material> LockedPartMaterial(const glm::vec4& shade, float saturation) {
    using Key = std::tuple<int, int, int, int>;
    static std::map<Key, std::shared_ptr<engine::Material>> cache;
    auto q = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
    // The shade's alpha is left out of the key because the material is always made with alpha 1.
    auto& slot = cache[Key{q(shade.r), q(shade.g), q(shade.b), q(saturation)}];
    if (!slot) {
        slot = engine::Material::Lit(glm::vec4(glm::vec3(shade), 1.0f), "LockedPart");
        // Set only when the material is made; that is enough because the rounded saturation is
        // part of the key.
        slot->saturation = saturation;
    }
    return slot;
}

engine::GameObject& AddPart(engine::Scene& scene, engine::Transform& parent, const PartDescription& part) {
    engine::GameObject& o = scene.CreateObject(part.name, &parent);
    o.transform().SetLocalPosition(part.position);
    o.transform().SetLocalEulerAngles(part.rotation);
    o.transform().SetLocalScale(part.size);
    // The tint carries the colour, but blending is up to the material, so the alpha also has to
    // choose between the two shared ones.
    auto& renderer = o.AddComponent<engine::MeshRenderer>(UnitMesh(part.shape), PartMaterial(part.colour.a < 1.0f));
    renderer.tint = part.colour;
    return o;
}

// The root itself draws nothing, and a model without parts gives just that bare root. Parts are
// placed relative to the root, so moving it moves the whole model.
engine::GameObject& BuildModel(engine::Scene& scene, const ModelDescription& model, const std::string& name,
                               engine::Transform* parent) {
    engine::GameObject& root = scene.CreateObject(name, parent);
    for (const PartDescription& part : model.parts) AddPart(scene, root.transform(), part);
    return root;
}

std::shared_ptr<engine::Mesh> CombinedModelMesh(const ModelDescription& model) {
    static std::map<std::string, std::shared_ptr<engine::Mesh>> cache;
    // The key spells out everything that affects the mesh; part names do not, so models differing
    // only in names share one. The commas and semicolons keep neighbouring numbers from running
    // together. std::to_string writes six decimals, so smaller differences count as equal. A new
    // field that changes the look must be added here, or different models would get the same mesh.
    std::string key;
    for (const PartDescription& p : model.parts) {
        key += std::to_string(static_cast<int>(p.shape));
        const float values[] = {p.position.x, p.position.y, p.position.z, p.rotation.x, p.rotation.y, p.rotation.z,
                                p.size.x,     p.size.y,     p.size.z,     p.colour.r,   p.colour.g,   p.colour.b,
                                p.colour.a};
        for (float v : values) key += "," + std::to_string(v);
        key += ";";
    }
    std::shared_ptr<engine::Mesh>& slot = cache[key];
    if (!slot) {
        engine::MeshCombiner combiner;
        for (const PartDescription& p : model.parts) {
            // Read from right to left: scale, turn, then move, as the transform set up by AddPart
            // does. In another order a turned part would be sheared or swung away from its place.
            const glm::mat4 placement = glm::translate(glm::mat4(1.0f), p.position) *
                                        glm::mat4_cast(engine::Transform::EulerToQuat(p.rotation)) *
                                        glm::scale(glm::mat4(1.0f), p.size);
            combiner.Add(*UnitMesh(p.shape), placement, p.colour);
        }
        slot = std::make_shared<engine::Mesh>(combiner.Build("Combined model"));
    }
    return slot;
}

engine::GameObject& BuildCombinedModel(engine::Scene& scene, const ModelDescription& model, const std::string& name,
                                       engine::Transform* parent) {
    const bool seeThrough =
        std::any_of(model.parts.begin(), model.parts.end(), [](const PartDescription& p) { return p.colour.a < 1.0f; });
    // One opaque material cannot blend a see-through part, so a single such part sends the whole
    // model to BuildModel. An empty model goes there too, which avoids a renderer with an empty
    // mesh.
    if (seeThrough || model.parts.empty()) return BuildModel(scene, model, name, parent);
    engine::GameObject& root = scene.CreateObject(name, parent);
    // The renderer's tint is left alone, since the part colours are already in the vertices.
    root.AddComponent<engine::MeshRenderer>(CombinedModelMesh(model), PartMaterial(false));
    return root;
}
