#pragma once
// What one frame draws, worked out on the CPU from a scene: camera matrices, lighting, and the
// instanced batches in draw order. Both renderers build it; the GL one then submits it, the null
// one only counts it. Internal to the render adapter.
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/render/CameraMath.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Font.h"

namespace engine {

class Scene;

// Per-instance data streamed to the GPU (80 bytes).
struct InstanceData {
    glm::mat4 model{1.0f};
    glm::vec4 tint{1.0f};
};

struct DrawBatch {
    std::shared_ptr<Mesh> mesh;       // null for particle batches (the renderer's own meshes)
    const Material* material = nullptr;
    uint32_t firstInstance = 0;
    uint32_t instanceCount = 0;
};

struct ParticleBatch {
    ParticleShape shape = ParticleShape::Cube;
    bool lit = false;
    uint32_t firstInstance = 0;
    uint32_t instanceCount = 0;
};

struct TextDraw {
    glm::mat4 model{1.0f};  // layout pixels → world
    glm::vec4 colour{1.0f};
    glm::vec4 outlineColour{0.0f};
    float outlineWidth = 0.0f;
    ui::FontWeight weight = ui::FontWeight::Bold;
    ui::TextLayout layout;
};

struct FramePlan {
    bool hasCamera = false;
    glm::vec4 clearColour{0.0f, 0.0f, 0.0f, 1.0f};
    Viewport viewport;
    glm::vec3 cameraPosition{0.0f};
    glm::quat cameraRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    RenderSettings settings;

    std::vector<InstanceData> instances;  // every batch's instances, batch after batch
    std::vector<DrawBatch> opaque;        // grouped by mesh and material
    std::vector<DrawBatch> overlays;      // after the opaque ones, blended, grouped the same way
    std::vector<ParticleBatch> particles; // after the opaque ones, blended
    std::vector<DrawBatch> transparent;   // back to front
    std::vector<TextDraw> texts;          // last, back to front

    int64_t triangles = 0;
    int instanceTotal = 0;
    int textQuads = 0;
};

// Fills `plan` (reusing its storage) for `scene` at a drawable of `width` × `height` pixels.
// Sets the main camera's viewport. Text layout needs the game font; when it cannot be found the
// labels are skipped with one message on stderr.
void BuildFramePlan(Scene& scene, int width, int height, FramePlan& plan);

}  // namespace engine
