#pragma once
// Builds one mesh from several parts, each placed by a local matrix and optionally recoloured:
// a template made of several shapes (a tree = a cylinder trunk and a cone crown) becomes one
// mesh and so one instanced draw per template instead of one per part.
//
//   MeshCombiner tree;
//   tree.Add(meshes::Cylinder(0.15f, 1.0f), Translate(0, 0.5, 0), brown);
//   tree.Add(meshes::Cone(0.6f, 1.4f), Translate(0, 1.6, 0), green);
//   auto mesh = std::make_shared<Mesh>(tree.Build("tree"));
#include <glm/glm.hpp>
#include <optional>
#include <string>

#include "platform/render/Mesh.h"

namespace engine {

class MeshCombiner {
public:
    // Appends `part` moved by `placement` (normals follow it); with `colour`, every vertex of
    // the part takes that colour instead of its own. Throws std::invalid_argument for an
    // invalid part.
    MeshCombiner& Add(const Mesh& part, const glm::mat4& placement = glm::mat4(1.0f),
                      std::optional<glm::vec4> colour = std::nullopt);
    size_t partCount() const { return parts_; }
    // The combined mesh so far; the combiner can keep adding afterwards.
    Mesh Build(std::string name = {}) const;

private:
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    size_t parts_ = 0;
};

}  // namespace engine
