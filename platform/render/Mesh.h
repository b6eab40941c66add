#pragma once
// A triangle mesh on the CPU: vertices (position, normal, colour) and a 32-bit index list, three
// indices per triangle, counter-clockwise front faces.
//
// Nothing here touches GL. The renderer keeps a GPU copy of every mesh it draws and refreshes it
// when the mesh's version changes: game code that rewrites vertices (the hole's ground, every
// frame) edits `vertices()` and calls MarkVerticesChanged(); the next frame re-uploads only the
// vertex buffer, in place, without rebuilding anything. Changing the index list or the vertex
// count calls MarkChanged() (or goes through SetGeometry), which re-uploads both.
//
// Meshes are shared between renderers through std::shared_ptr<Mesh>: an object that edits its
// mesh must own its own copy (copy-construct it from the template's mesh).
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec4 colour{1.0f};  // multiplied with the material colour
};

struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 centre() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }
};

class Mesh {
public:
    Mesh() = default;
    Mesh(std::vector<Vertex> vertices, std::vector<uint32_t> indices, std::string name = {});

    std::string name;

    const std::vector<Vertex>& vertices() const { return vertices_; }
    // Writable access to vertex data; call MarkVerticesChanged() when done (keep the count).
    std::vector<Vertex>& vertices() { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }

    // Replaces the whole geometry. Throws std::invalid_argument when an index is out of range
    // or the index count is not a multiple of three.
    void SetGeometry(std::vector<Vertex> vertices, std::vector<uint32_t> indices);
    // The vertex values changed (same count): only the vertex buffer is re-uploaded.
    void MarkVerticesChanged() { ++vertexVersion_; boundsDirty_ = true; }
    // Anything changed: everything is re-uploaded.
    void MarkChanged() { ++vertexVersion_; ++indexVersion_; boundsDirty_ = true; }

    // Positions alone, for physics mesh colliders that follow the rendered mesh.
    std::vector<glm::vec3> Positions() const;
    // Recomputes smooth normals from the triangles (area weighted).
    void RecalculateNormals();
    // Every vertex colour set to `colour`.
    void SetColour(const glm::vec4& colour);

    // A mesh can be drawn when it has at least one triangle and every index is in range.
    bool IsValid() const;
    size_t triangleCount() const { return indices_.size() / 3; }
    const Bounds& bounds() const;

    // Go up on every change; the renderer compares them with its GPU copy.
    uint64_t vertexVersion() const { return vertexVersion_; }
    uint64_t indexVersion() const { return indexVersion_; }

private:
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    uint32_t maxIndex_ = 0;
    uint64_t vertexVersion_ = 1;
    uint64_t indexVersion_ = 1;
    mutable Bounds bounds_;
    mutable bool boundsDirty_ = true;
};

}  // namespace engine
