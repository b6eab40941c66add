#pragma once
// A triangle-mesh collider: static or kinematic ground and walls (not on a dynamic body: such a
// collider is left out of the body's shape with an error message). On a kinematic body, make it
// the body's only solid collider: next to others, its contacts may be reported for the wrong one
// of the body's colliders.
//
// The mesh is given at run time: SetMesh copies the vertices (object-local units) and the
// triangle index list (three per triangle). UpdateVertices rewrites the vertex positions of the
// same mesh, e.g. every frame for a ground whose opening moves: the bounding-volume tree is
// refitted in place (not rebuilt), and every contact cached against the old triangles is
// dropped, so the next physics step collides with the new triangles only. Pairs that keep
// touching the new triangles report Stay, not a new Enter.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/physics/Collider.h"

class btTriangleIndexVertexArray;
class btBvhTriangleMeshShape;

namespace engine {

class MeshCollider : public Collider {
public:
    MeshCollider();
    ~MeshCollider() override;

    // Replaces the mesh. Throws std::invalid_argument when the index count is not a multiple of
    // three, an index is out of range, or a vertex is not finite. An empty mesh collides with
    // nothing.
    void SetMesh(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices);
    // Moves the vertices of the current mesh (same count as SetMesh gave; throws
    // std::invalid_argument otherwise, or for a non-finite vertex). Cheap: a refit, and nothing
    // at all when the vertices are the ones it already has.
    void UpdateVertices(std::span<const glm::vec3> vertices);

    const std::vector<glm::vec3>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    size_t triangleCount() const { return indices_.size() / 3; }

protected:
    btCollisionShape* CreateShape(const glm::vec3& scale, btCollisionShape*& companion) override;
    bool supportsDynamicBody() const override { return false; }
    bool resizesInPlace() const override { return false; }

private:
    void BindArrays();
    void Refit();

    std::vector<glm::vec3> vertices_;
    std::vector<uint32_t> indices_;
    std::unique_ptr<btTriangleIndexVertexArray> meshInterface_;
    btBvhTriangleMeshShape* tree_ = nullptr;  // the built tree (owned through the base's shapes)
};

}  // namespace engine
