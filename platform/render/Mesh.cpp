/*
 * Holds a triangle mesh on the CPU and keeps its derived data in step with the vertices. New
 * geometry passes one check before it is stored, and the largest index is remembered at that point
 * so that validity can be tested later without walking the index list. Edits raise version
 * counters and mark the bounding box stale; the box is computed again only when it is next asked
 * for.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {

void CheckGeometry(const std::vector<Vertex>& vertices, const std::vector<uint32_t>& indices) {
    if (indices.size() % 3 != 0)
        throw std::invalid_argument("Mesh: the index count (" + std::to_string(indices.size()) +
                                    ") is not a multiple of three");
    for (size_t i = 0; i < indices.size(); ++i)
        if (indices[i] >= vertices.size())
            throw std::invalid_argument("Mesh: index " + std::to_string(i) + " is " + std::to_string(indices[i]) +
                                        " but there are only " + std::to_string(vertices.size()) + " vertices");
}

}  // namespace

Mesh::Mesh(std::vector<Vertex> vertices, std::vector<uint32_t> indices, std::string meshName) : name(std::move(meshName)) {
    SetGeometry(std::move(vertices), std::move(indices));
}

void Mesh::SetGeometry(std::vector<Vertex> vertices, std::vector<uint32_t> indices) {
    // Runs before either list is assigned, so a throw leaves the mesh with its old geometry and
    // versions.
    CheckGeometry(vertices, indices);
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    maxIndex_ = 0;
    for (uint32_t i : indices_) maxIndex_ = std::max(maxIndex_, i);
    MarkChanged();
}

std::vector<glm::vec3> Mesh::Positions() const {
    std::vector<glm::vec3> out;
    out.reserve(vertices_.size());
    for (const Vertex& v : vertices_) out.push_back(v.position);
    return out;
}

// Sums face normals per vertex, so triangles that share a vertex blend while duplicated vertices
// stay crisp. Indices are used unchecked here: the vertex list must still cover maxIndex_.
void Mesh::RecalculateNormals() {
    for (Vertex& v : vertices_) v.normal = glm::vec3(0.0f);
    for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
        Vertex& a = vertices_[indices_[i]];
        Vertex& b = vertices_[indices_[i + 1]];
        Vertex& c = vertices_[indices_[i + 2]];
        // The cross product's length is twice the area: bigger triangles weigh more.
        const glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
        a.normal += n;
        b.normal += n;
        c.normal += n;
    }
    for (Vertex& v : vertices_) {
        const float len = glm::length(v.normal);
        // A vertex in no triangle, or one whose face normals cancel out, has no direction to scale
        // and gets +y.
        v.normal = len > 1e-12f ? v.normal / len : glm::vec3(0.0f, 1.0f, 0.0f);
    }
    MarkVerticesChanged();
}

void Mesh::SetColour(const glm::vec4& colour) {
    for (Vertex& v : vertices_) v.colour = colour;
    MarkVerticesChanged();
}

bool Mesh::IsValid() const {
    // The indices only change through SetGeometry, which checked them; the vertex list may
    // have been shrunk through vertices() since.
    return !indices_.empty() && maxIndex_ < vertices_.size();
}

const Bounds& Mesh::bounds() const {
    if (boundsDirty_) {
        boundsDirty_ = false;
        if (vertices_.empty()) {
            bounds_ = {};
        } else {
            // Starts from a real vertex, not from zero: a mesh spanning x 5 to 7 must get min 5.
            bounds_.min = bounds_.max = vertices_.front().position;
            for (const Vertex& v : vertices_) {
                bounds_.min = glm::min(bounds_.min, v.position);
                bounds_.max = glm::max(bounds_.max, v.position);
            }
        }
    }
    return bounds_;
}

}  // namespace engine
