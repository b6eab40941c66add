/*
 * Keeps a triangle mesh in two vectors that Bullet reads in place, and gives the physics world a
 * bounding-volume tree over them. SetMesh swaps in new vectors, hands over their addresses, lists
 * the triangles around each vertex and marks the shape dirty; CreateShape builds the tree.
 * UpdateVertices overwrites positions in the same storage, notes the triangles it changed and the
 * planes they lay in, then refits the tree. That record must be complete before the refit, which
 * calls the world to read it. Both entry points check their input before they touch a member, so
 * rejected input leaves the mesh as it was.
 */
#include "platform/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {
namespace {

void CheckVertices(std::span<const glm::vec3> vertices, const GameObject& owner) {
    for (size_t i = 0; i < vertices.size(); ++i) {
        const glm::vec3& v = vertices[i];
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
            throw std::invalid_argument("MeshCollider on '" + owner.name + "': vertex " + std::to_string(i) +
                                        " is not finite");
    }
}

// Needs at least one vertex; Refit returns early on an empty mesh. Vertices that no triangle uses
// count too, so the box may be larger than the surface but not smaller.
void Bounds(const std::vector<glm::vec3>& vertices, btVector3& lo, btVector3& hi) {
    glm::vec3 a(vertices.front()), b(vertices.front());
    for (const glm::vec3& v : vertices) {
        a = glm::min(a, v);
        b = glm::max(b, v);
    }
    lo = btVector3(a.x, a.y, a.z);
    hi = btVector3(b.x, b.y, b.z);
}

// Bullet's refitTree also recomputes the mesh's bounds by walking every triangle six times; we
// already know them from the vertices, so the refit sets them directly.
class RefittableTree : public btBvhTriangleMeshShape {
public:
    // The two flags ask for quantized tree nodes and for the tree to be built at once.
    explicit RefittableTree(btStridingMeshInterface* mesh) : btBvhTriangleMeshShape(mesh, true, true) {}
    void Refit(const btVector3& lo, const btVector3& hi) {
        // Quantized nodes store their boxes relative to these bounds, so the bounds must enclose
        // each vertex.
        getOptimizedBvh()->refit(getMeshInterface(), lo, hi);
        const btVector3 margin(getMargin(), getMargin(), getMargin());
        m_localAabbMin = lo - margin;
        m_localAabbMax = hi + margin;
    }
};

}  // namespace

// The interface starts without a mesh and is kept for the collider's lifetime; BindArrays fills
// its single entry.
MeshCollider::MeshCollider() : meshInterface_(std::make_unique<btTriangleIndexVertexArray>()) {}

MeshCollider::~MeshCollider() {
    // Leave the world first: the base destructor would be too late for the tree, which points at
    // this collider's arrays.
    if (world()) world()->Unregister(*this);
}

void MeshCollider::SetMesh(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices) {
    if (indices.size() % 3 != 0)
        throw std::invalid_argument("MeshCollider on '" + gameObject().name + "': " + std::to_string(indices.size()) +
                                    " indices is not a whole number of triangles");
    for (size_t i = 0; i < indices.size(); ++i)
        if (indices[i] >= vertices.size())
            throw std::invalid_argument("MeshCollider on '" + gameObject().name + "': index " + std::to_string(i) +
                                        " is " + std::to_string(indices[i]) + ", but there are only " +
                                        std::to_string(vertices.size()) + " vertices");
    CheckVertices(vertices, gameObject());
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    // The moves changed where the data lives, so the addresses Bullet holds must be replaced
    // before a tree is built from them.
    BindArrays();
    IndexVertexTriangles();
    MarkShapeDirty();
}

// A counting sort by vertex. Triangles (0,1,2) and (0,2,3) give the starts 0,2,3,5,6 and the list
// 0,1,0,0,1,1: vertex 0 owns entries 0 and 1, vertex 1 owns entry 2.
void MeshCollider::IndexVertexTriangles() {
    const size_t triangles = indices_.size() / 3;
    vertexTriangleBegin_.assign(vertices_.size() + 1, 0);
    for (uint32_t v : indices_) ++vertexTriangleBegin_[v + 1];
    for (size_t v = 0; v < vertices_.size(); ++v) vertexTriangleBegin_[v + 1] += vertexTriangleBegin_[v];
    vertexTriangles_.assign(indices_.size(), 0);
    // A write cursor for each vertex, copied so that the starts survive the filling. The last
    // start is the total and needs no cursor.
    std::vector<uint32_t> next(vertexTriangleBegin_.begin(), vertexTriangleBegin_.end() - 1);
    for (size_t t = 0; t < triangles; ++t)
        for (size_t k = 0; k < 3; ++k) vertexTriangles_[next[indices_[3 * t + k]]++] = static_cast<uint32_t>(t);
    triangleChanged_.assign(triangles, 0);
    oldPlane_.assign(triangles, glm::vec4(0.0f));
    changedTriangles_.clear();
}

// The corners (0,2,0), (0,2,1), (1,2,0) give the normal (0,1,0) and offset 2. The all-zero result
// can't be mistaken for a plane, whose normal has length 1.
glm::vec4 MeshCollider::PlaneOf(uint32_t triangle) const {
    const glm::vec3& a = vertices_[indices_[3 * triangle]];
    const glm::vec3& b = vertices_[indices_[3 * triangle + 1]];
    const glm::vec3& c = vertices_[indices_[3 * triangle + 2]];
    const glm::vec3 n = glm::cross(b - a, c - a);
    const float length = glm::length(n);
    // Written as a negation so that a NaN length also counts as degenerate.
    if (!(length > 1e-12f)) return glm::vec4(0.0f);
    const glm::vec3 unit = n / length;
    return glm::vec4(unit, glm::dot(unit, a));
}

void MeshCollider::UpdateVertices(std::span<const glm::vec3> vertices) {
    if (vertices.size() != vertices_.size())
        throw std::invalid_argument("MeshCollider on '" + gameObject().name + "': UpdateVertices got " +
                                    std::to_string(vertices.size()) + " vertices, the mesh has " +
                                    std::to_string(vertices_.size()) + " (use SetMesh to change the mesh)");
    CheckVertices(vertices, gameObject());
    // The triangles around the vertices that moved, with the planes they lay in. Unchanged
    // vertices (a ground rewritten every frame while its opening stands still) keep their tree
    // and contacts.
    for (uint32_t t : changedTriangles_) triangleChanged_[t] = 0;
    changedTriangles_.clear();
    bool moved = false;
    for (size_t v = 0; v < vertices.size(); ++v) {
        if (vertices[v] == vertices_[v]) continue;
        moved = true;
        for (uint32_t k = vertexTriangleBegin_[v]; k < vertexTriangleBegin_[v + 1]; ++k) {
            const uint32_t t = vertexTriangles_[k];
            // A triangle is reached once for each of its moved corners; the flag keeps it in the
            // list once.
            if (triangleChanged_[t]) continue;
            triangleChanged_[t] = 1;
            // Must run before the copy below, while vertices_ still holds the old positions.
            oldPlane_[t] = PlaneOf(t);
            changedTriangles_.push_back(t);
        }
    }
    if (!moved) return;
    // An inverted box, so the first corner sets both ends. It stays inverted when the moved
    // vertices belong to no triangle.
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    auto spanChanged = [&] {
        for (uint32_t t : changedTriangles_)
            for (size_t k = 0; k < 3; ++k) {
                lo = glm::min(lo, vertices_[indices_[3 * t + k]]);
                hi = glm::max(hi, vertices_[indices_[3 * t + k]]);
            }
    };
    spanChanged();  // before
    // Copied into the existing storage, not assigned as a new vector, so the addresses given to
    // Bullet stay valid.
    std::copy(vertices.begin(), vertices.end(), vertices_.begin());
    spanChanged();  // and after
    changedLo_ = lo;
    changedHi_ = hi;
    Refit();
}

// The Bullet mesh reads the vectors in place, so only their addresses are handed over.
void MeshCollider::BindArrays() {
    btIndexedMesh mesh;
    mesh.m_numTriangles = static_cast<int>(indices_.size() / 3);
    mesh.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices_.data());
    // Bullet steps through indices by whole triangles, hence three indices per stride.
    mesh.m_triangleIndexStride = 3 * sizeof(uint32_t);
    mesh.m_numVertices = static_cast<int>(vertices_.size());
    mesh.m_vertexBase = reinterpret_cast<const unsigned char*>(vertices_.data());
    mesh.m_vertexStride = sizeof(glm::vec3);
    mesh.m_indexType = PHY_INTEGER;
    mesh.m_vertexType = PHY_FLOAT;
    IndexedMeshArray& meshes = meshInterface_->getIndexedMeshArray();
    // Later calls overwrite the entry; adding another would leave the old one with stale
    // addresses.
    if (meshes.size() == 0) meshInterface_->addIndexedMesh(mesh, PHY_INTEGER);
    else meshes[0] = mesh;
}

void MeshCollider::Refit() {
    if (!shapeCurrent() || !tree_ || vertices_.empty()) return;
    btVector3 lo, hi;
    Bounds(vertices_, lo, hi);
    // CreateShape stores nothing but a RefittableTree here, so the cast holds.
    static_cast<RefittableTree*>(tree_)->Refit(lo, hi);
    // Comes after the refit because the world searches this tree for the triangles under its
    // contacts.
    if (world()) world()->MeshVerticesChanged(*this);
}

btCollisionShape* MeshCollider::CreateShape(const glm::vec3& scale, btCollisionShape*& companion) {
    // Cleared first, so that the empty-mesh return leaves no pointer to an earlier tree.
    tree_ = nullptr;
    if (indices_.empty()) return nullptr;
    auto* tree = new RefittableTree(meshInterface_.get());
    tree_ = tree;
    if (scale == glm::vec3(1.0f)) return tree;
    // The scaled shape refers to the tree without owning it, so the tree goes out separately as
    // the companion. Refits stay in unscaled mesh units and show through the wrapper.
    companion = tree;
    return new btScaledBvhTriangleMeshShape(tree, btVector3(scale.x, scale.y, scale.z));
}

}  // namespace engine
