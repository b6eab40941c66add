#pragma once
// Draws a mesh with a material at its object's transform.
//
// It is drawn in every frame in which its object is active in the hierarchy, the component is
// enabled, and both `mesh` and `material` are set. Renderers sharing the same mesh and material
// pointers go into one instanced draw call. Fields may be changed at any time from any callback
// (swapping `material` is how a look changes); the next rendered frame uses them.
#include <glm/glm.hpp>
#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace engine {

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
        : mesh(std::move(mesh)), material(std::move(material)) {}

    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
    glm::vec4 tint{1.0f};  // per-object colour multiplier; it does not split batches

    // OnEnable / OnDisable register the renderer with its scene's RenderWorld.
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderWorld;
    int32_t worldSlot_ = -1;
};

}  // namespace engine
