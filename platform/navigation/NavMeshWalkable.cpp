/*
 * Supplies a component's walkable shape, a box or a triangle list, to the navigation build in
 * world space, and tells the scene's NavigationWorld when to include, drop or rebuild it.
 */
#include "platform/navigation/NavMeshWalkable.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavBuildInput.h"
#include "platform/navigation/NavigationWorld.h"

namespace engine {

void NavMeshWalkable::SetTriangles(std::vector<glm::vec3> vertices, std::vector<int> indices) {
    // Checked before the members change, so a throw leaves the old shape in place.
    navgeometry::CheckTriangles(vertices, indices, "NavMeshWalkable::SetTriangles");
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    if (NavigationWorld* world = scene().FindSystem<NavigationWorld>()) world->MarkDirty();
}

void NavMeshWalkable::AppendWorldGeometry(NavBuildInput& input) const {
    const glm::mat4& toWorld = transform().localToWorldMatrix();
    if (!usesTriangles()) {
        navgeometry::CheckExtents(halfExtents, "NavMeshWalkable");
        navgeometry::AppendWalkableBox(toWorld, center, halfExtents, input);
        return;
    }
    // Indices count from this component's first vertex; with 8 vertices already in `input`, index
    // 2 must become 10.
    const int base = static_cast<int>(input.vertices.size());
    for (const glm::vec3& v : vertices_) input.vertices.emplace_back(toWorld * glm::vec4(v, 1.0f));
    for (int index : indices_) input.indices.push_back(base + index);
}

void NavMeshWalkable::OnEnable() { scene().System<NavigationWorld>().Register(*this); }

void NavMeshWalkable::OnDisable() {
    if (NavigationWorld* world = scene().FindSystem<NavigationWorld>()) world->Unregister(*this);
}

}  // namespace engine
