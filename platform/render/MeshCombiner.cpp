/*
 * Appends transformed copies of mesh parts to one growing pair of vertex and index lists, from
 * which a mesh can be built at any point. A part is checked before anything is appended, so a
 * refused one leaves the lists as they were.
 */
#include "platform/render/MeshCombiner.h"

#include <stdexcept>

namespace engine {

MeshCombiner& MeshCombiner::Add(const Mesh& part, const glm::mat4& placement, std::optional<glm::vec4> colour) {
    if (!part.IsValid())
        throw std::invalid_argument("MeshCombiner: part " + std::to_string(parts_) + " ('" + part.name +
                                    "') has no triangles or an index out of range");
    // The inverse transpose keeps normals perpendicular to their surfaces under uneven scaling.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(placement)));
    // A mirroring placement turns the winding inside out; flip it back.
    const bool mirrored = glm::determinant(glm::mat3(placement)) < 0.0f;
    // Part indices count from zero, so they are shifted past the vertices already held: after 24
    // vertices, index 0 becomes 24.
    const uint32_t base = static_cast<uint32_t>(vertices_.size());
    for (const Vertex& v : part.vertices()) {
        Vertex out = v;
        out.position = glm::vec3(placement * glm::vec4(v.position, 1.0f));
        const glm::vec3 n = normalMatrix * v.normal;
        out.normal = glm::dot(n, n) > 0.0f ? glm::normalize(n) : v.normal;
        if (colour) out.colour = *colour;
        vertices_.push_back(out);
    }
    const auto& idx = part.indices();
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        indices_.push_back(base + idx[i]);
        indices_.push_back(base + (mirrored ? idx[i + 2] : idx[i + 1]));
        indices_.push_back(base + (mirrored ? idx[i + 1] : idx[i + 2]));
    }
    ++parts_;
    return *this;
}

Mesh MeshCombiner::Build(std::string name) const { return Mesh(vertices_, indices_, std::move(name)); }

}  // namespace engine
