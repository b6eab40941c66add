#pragma once
// A triangle-mesh collider: static or kinematic ground and walls (not on a dynamic body: such a
// collider is left out of the body's shape with an error message). On a kinematic body, make it
// the body's only solid collider: next to others, its contacts may be reported for the wrong one
// of the body's colliders.
//
// The mesh is given at run time: SetMesh copies the vertices (object-local units) and the
// triangle index list (three per triangle). UpdateVertices rewrites the vertex positions of the
// same mesh, e.g. every frame for a ground whose opening moves: the bounding-volume tree is
// refitted in place (not rebuilt), and the next physics step collides with the new triangles
// only. A refit touches only what its changed triangles change:
// - a contact point that no longer lies on the surface (the opening moved under it), or whose
//   triangle tilted or rose, is dropped, and its body wakes;
// - a contact point that still lies on the surface (a crate on ground that stayed flat under it,
//   while the rim moved elsewhere) is kept, so bodies at rest stay at rest, and asleep;
// - a body or trigger at rest wakes when a changed triangle under it left its plane (rose, sank
//   or tilted), or when it touched nothing and a changed triangle now reaches it (the opening
//   closed under it).
// Pairs that keep touching the new triangles report Stay, not a new Enter.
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
    // std::invalid_argument otherwise, or for a non-finite vertex). Cheap: a refit and a look at
    // the contacts on the changed triangles, and nothing at all when the vertices are the ones
    // it already has.
    void UpdateVertices(std::span<const glm::vec3> vertices);

    const std::vector<glm::vec3>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    size_t triangleCount() const { return indices_.size() / 3; }

    // --- for the physics world: the last UpdateVertices ---------------------------------------
    bool knownTriangle(int t) const { return t >= 0 && static_cast<size_t>(t) < triangleChanged_.size(); }
    bool triangleChanged(int t) const { return knownTriangle(t) && triangleChanged_[static_cast<size_t>(t)] != 0; }
    // The plane of a triangle now and before the last update: unit normal and offset in mesh
    // units (all zero for a degenerate triangle).
    glm::vec4 plane(int t) const { return PlaneOf(static_cast<uint32_t>(t)); }
    glm::vec4 planeBefore(int t) const { return oldPlane_[static_cast<size_t>(t)]; }
    const std::vector<uint32_t>& changedTriangles() const { return changedTriangles_; }
    // Bounds of the changed triangles before and after the update, in mesh units.
    glm::vec3 changedLo() const { return changedLo_; }
    glm::vec3 changedHi() const { return changedHi_; }
    const btBvhTriangleMeshShape* tree() const { return tree_; }

protected:
    btCollisionShape* CreateShape(const glm::vec3& scale, btCollisionShape*& companion) override;
    bool supportsDynamicBody() const override { return false; }
    bool resizesInPlace() const override { return false; }

private:
    void BindArrays();
    void IndexVertexTriangles();
    void Refit();
    glm::vec4 PlaneOf(uint32_t triangle) const;

    std::vector<glm::vec3> vertices_;
    std::vector<uint32_t> indices_;
    // The triangles of each vertex: those of vertex v are vertexTriangles_[vertexTriangleBegin_[v]
    // .. vertexTriangleBegin_[v + 1]).
    std::vector<uint32_t> vertexTriangleBegin_, vertexTriangles_;
    // The last UpdateVertices, for the world: which triangles changed, the plane each lay in before
    // (unit normal and offset, mesh units; zero for a degenerate one), and the bounds of the
    // changed triangles before and after.
    std::vector<uint8_t> triangleChanged_;
    std::vector<glm::vec4> oldPlane_;
    std::vector<uint32_t> changedTriangles_;
    glm::vec3 changedLo_{0.0f}, changedHi_{0.0f};
    std::unique_ptr<btTriangleIndexVertexArray> meshInterface_;
    btBvhTriangleMeshShape* tree_ = nullptr;  // the built tree (owned through the base's shapes)
};

}  // namespace engine
