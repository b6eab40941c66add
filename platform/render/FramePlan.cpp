/*
 * Turns a scene into the flat lists a frame is drawn from. BuildFramePlan empties the plan, fills
 * in the main camera's view, and then lets the mesh, particle and text passes add to it; they read
 * that view, so it has to be set first. Meshes and particles share one instance array, in which
 * each batch owns a contiguous run given by its first index and count. Meshes are culled against
 * the frustum and the camera's height band, while particles and texts are not. Texts carry their
 * own layout and model matrix instead of instances.
 */
#include "platform/render/FramePlan.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <glm/gtc/matrix_transform.hpp>
#include <stdexcept>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Text3D.h"

namespace engine {

namespace {

// The six planes of the view frustum (xyz = inward normal, w = offset), from a view-projection.
struct Frustum {
    glm::vec4 planes[6];
    explicit Frustum(const glm::mat4& m) {
        // glm stores columns, so the transpose makes the matrix rows available as t[0] to t[3]. A
        // point is inside when -w <= x, y, z <= w in clip space, and each plane is one of those
        // six inequalities.
        const glm::mat4 t = glm::transpose(m);
        planes[0] = t[3] + t[0];
        planes[1] = t[3] - t[0];
        planes[2] = t[3] + t[1];
        planes[3] = t[3] - t[1];
        planes[4] = t[3] + t[2];
        planes[5] = t[3] - t[2];
        // With unit normals, the dot product in SphereVisible is a true distance that can be
        // compared with a radius.
        for (glm::vec4& p : planes) p /= glm::length(glm::vec3(p));
    }
    // Errs towards drawing: a sphere is refused only when it lies wholly outside one plane, so one
    // just past a corner of the frustum can still pass.
    bool SphereVisible(const glm::vec3& centre, float radius) const {
        for (const glm::vec4& p : planes)
            if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
        return true;
    }
};

// The plan's lists keep their storage from frame to frame. When a frame needs more, they grow to
// what it needs and an eighth more, not to twice their size as a push_back would: the most a
// frame draws creeps up as the world grows, and each doubling would hold up to half unused.
template <class T>
void ReserveForFrame(std::vector<T>& list, size_t needed) {
    // Needing 800 reserves 900, so the list can creep up by 100 before it has to move again.
    if (needed > list.capacity()) list.reserve(needed + needed / 8);
}

// One visible renderer during planning. The raw pointers serve as sort and grouping keys and are
// used only within the call that collected them.
struct Entry {
    const Material* material;
    Mesh* mesh;
    MeshRenderer* renderer;
    float depth;  // view depth, for the transparent sort
};

// Mesh renderers into batches: opaque and overlays grouped by (material, mesh); transparent
// sorted back to front with neighbours that share mesh and material merged.
void PlanMeshes(const RenderWorld& world, const Frustum& frustum, const HeightBand& band, FramePlan& plan) {
    // Static to keep their storage between frames, so what the last call left must be cleared
    // before use; each thread has its own set.
    static thread_local std::vector<Entry> opaque, overlays, transparent;
    opaque.clear();
    overlays.clear();
    transparent.clear();
    for (MeshRenderer* r : world.renderers()) {
        if (!r->mesh || !r->material || !r->gameObject().activeInHierarchy()) continue;
        Mesh& mesh = *r->mesh;
        if (!mesh.IsValid()) continue;
        const glm::mat4& model = r->transform().localToWorldMatrix();
        const Bounds& b = mesh.bounds();
        const glm::vec3 centre = glm::vec3(model * glm::vec4(b.centre(), 1.0f));
        // The longest axis scales the radius: an object scaled (1, 4, 1) is tested with 4 times
        // its own.
        const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                      glm::length(glm::vec3(model[2]))});
        const float radius = glm::length(b.size()) * 0.5f * scale;
        if (!frustum.SphereVisible(centre, radius)) continue;
        // The band test takes the bounds' exact height in the world, not the sphere's: a wide
        // flat ground well below the band must not count as reaching up into it.
        const glm::vec3 half = b.size() * 0.5f;
        // Each term is how far one local half extent reaches along world y; the absolute values
        // stop opposite tilts from cancelling. An unturned flat 20 x 0 x 20 ground gets 0 here,
        // where its sphere has a radius of about 14.
        const float halfHeight = std::abs(model[0][1]) * half.x + std::abs(model[1][1]) * half.y + std::abs(model[2][1]) * half.z;
        if (!band.Reaches(centre.y, halfHeight)) continue;
        // The view looks along -z, so the sign is flipped to make depth grow with distance. In the
        // choice below, overlay wins over transparent when a material sets both.
        const Entry e{r->material.get(), &mesh, r, -(plan.view * glm::vec4(centre, 1.0f)).z};
        (r->material->overlay ? overlays : r->material->transparent ? transparent : opaque).push_back(e);
    }
    // Comparing addresses only brings equal pairs side by side; the order of the groups means
    // nothing.
    auto grouped = [](const Entry& a, const Entry& b) {
        return a.material != b.material ? a.material < b.material : a.mesh < b.mesh;
    };
    std::sort(opaque.begin(), opaque.end(), grouped);
    std::stable_sort(overlays.begin(), overlays.end(), grouped);
    // Equal depths keep the order of the world's renderer list.
    std::stable_sort(transparent.begin(), transparent.end(), [](const Entry& a, const Entry& b) { return a.depth > b.depth; });

    // One instance per entry, reserved together, so the pushes in emit never reallocate.
    ReserveForFrame(plan.instances, plan.instances.size() + opaque.size() + overlays.size() + transparent.size());
    // Cuts a sorted list into runs of equal mesh and material. Transparent entries in depth order
    // A, A, B, A give three batches, of 2, 1 and 1: joining the last A to the first two would
    // break back to front.
    auto emit = [&](const std::vector<Entry>& entries, std::vector<DrawBatch>& out) {
        for (size_t i = 0; i < entries.size();) {
            size_t j = i;
            DrawBatch batch;
            batch.mesh = entries[i].renderer->mesh;
            batch.material = entries[i].material;
            batch.firstInstance = static_cast<uint32_t>(plan.instances.size());
            while (j < entries.size() && entries[j].mesh == entries[i].mesh && entries[j].material == entries[i].material) {
                plan.instances.push_back(
                    InstanceData{entries[j].renderer->transform().localToWorldMatrix(), entries[j].renderer->tint});
                ++j;
            }
            batch.instanceCount = static_cast<uint32_t>(j - i);
            plan.triangles += static_cast<int64_t>(batch.mesh->triangleCount()) * batch.instanceCount;
            plan.instanceTotal += static_cast<int>(batch.instanceCount);
            out.push_back(std::move(batch));
            i = j;
        }
    };
    emit(opaque, plan.opaque);
    emit(overlays, plan.overlays);
    emit(transparent, plan.transparent);
}

// Live particles as instances: one batch per (shape, lit) pair.
void PlanParticles(const RenderWorld& world, FramePlan& plan) {
    const glm::mat4 facing = glm::mat4_cast(plan.cameraRotation);
    size_t live = 0;
    // Inactive systems are counted too, so this is an upper bound.
    for (const ParticleSystem* system : world.particleSystems()) live += system->particleCount();
    ReserveForFrame(plan.instances, plan.instances.size() + live);
    for (ParticleShape shape : {ParticleShape::Cube, ParticleShape::Quad}) {
        // Every pass walks all systems again, so that particles of one shape and lighting lie
        // together in the instance array whichever system they come from.
        for (bool lit : {false, true}) {
            ParticleBatch batch{shape, lit, static_cast<uint32_t>(plan.instances.size()), 0};
            for (ParticleSystem* system : world.particleSystems()) {
                if (system->shape != shape || system->lit != lit || !system->gameObject().activeInHierarchy()) continue;
                for (const Particle& p : system->particles()) {
                    const float size = system->SizeOf(p);
                    glm::mat4 model = glm::translate(glm::mat4(1.0f), p.position);
                    // Quads take the camera's rotation and ignore spin; cubes turn by spin about
                    // one fixed slanted axis.
                    if (shape == ParticleShape::Quad)
                        model = model * facing;
                    else
                        model = glm::rotate(model, p.spin, glm::normalize(glm::vec3(1.0f, 0.7f, 0.3f)));
                    model = glm::scale(model, glm::vec3(size));
                    plan.instances.push_back(InstanceData{model, system->ColourOf(p)});
                    ++batch.instanceCount;
                }
            }
            if (batch.instanceCount == 0) continue;
            // A cube has 6 faces of 2 triangles, so 100 cubes add 1200.
            plan.triangles += (shape == ParticleShape::Cube ? 12 : 2) * static_cast<int64_t>(batch.instanceCount);
            plan.instanceTotal += static_cast<int>(batch.instanceCount);
            plan.particles.push_back(batch);
        }
    }
}

// Returns nullptr when the font can't be had. The failure is printed once, whatever the weight,
// rather than on every frame.
const ui::Font* GameFont(ui::FontWeight weight) {
    static bool reported = false;
    try {
        return &ui::Font::Default(weight);
    } catch (const std::exception& e) {
        if (!reported) std::fprintf(stderr, "render: 3D text is not drawn: %s\n", e.what());
        reported = true;
        return nullptr;
    }
}

void PlanTexts(const RenderWorld& world, FramePlan& plan) {
    const size_t first = plan.texts.size();
    for (Text3D* text : world.texts()) {
        if (text->text.empty() || text->colour.a <= 0.0f || !text->gameObject().activeInHierarchy()) continue;
        const ui::Font* font = GameFont(text->weight);
        if (!font) return;
        TextDraw draw;
        const float pixelSize = font->bakeSize();
        // Laid out at the baked size in pixels; the model matrix brings it to world size.
        draw.layout = font->LayoutText(text->text, pixelSize, text->alignment);
        if (draw.layout.quads.empty()) continue;
        const Transform& t = text->transform();
        // Makes one line text->size tall before the object's scale: size 0.5 with a 40 pixel line
        // gives 0.0125 per pixel.
        const float metresPerPixel = text->size / font->LineHeight(pixelSize);
        const glm::quat rotation = text->faceCamera ? plan.cameraRotation : t.rotation();
        draw.model = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(rotation) *
                     glm::scale(glm::mat4(1.0f), t.lossyScale() * metresPerPixel);
        draw.colour = text->colour;
        draw.outlineColour = text->outlineColour;
        draw.outlineWidth = text->outlineWidth;
        draw.weight = text->weight;
        plan.textQuads += static_cast<int>(draw.layout.quads.size());
        plan.texts.push_back(std::move(draw));
    }
    // View z is negative in front of the camera, so ascending order puts -10 before -3. This is
    // the opposite sense to Entry::depth.
    std::stable_sort(plan.texts.begin() + static_cast<std::ptrdiff_t>(first), plan.texts.end(),
                     [&](const TextDraw& a, const TextDraw& b) {
                         return (plan.view * a.model[3]).z < (plan.view * b.model[3]).z;  // farther first
                     });
}

}  // namespace

void BuildFramePlan(Scene& scene, int width, int height, FramePlan& plan) {
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("RenderFrame: the drawable must be at least 1 x 1 pixels (got " +
                                    std::to_string(width) + " x " + std::to_string(height) + ")");
    // Clearing keeps the capacity, so a plan reused from frame to frame seldom allocates.
    plan.instances.clear();
    plan.opaque.clear();
    plan.overlays.clear();
    plan.particles.clear();
    plan.transparent.clear();
    plan.texts.clear();
    plan.triangles = 0;
    plan.instanceTotal = 0;
    plan.textQuads = 0;

    RenderWorld& world = RenderWorld::Of(scene);
    plan.settings = world.settings;
    Camera* camera = world.mainCamera();
    plan.hasCamera = camera != nullptr;
    plan.viewport = Viewport{static_cast<float>(width), static_cast<float>(height)};
    // The camera position, rotation and matrices keep whatever they held before, so hasCamera must
    // be checked before they are read.
    if (!camera) {
        plan.clearColour = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
        return;
    }
    // Must come before projectionMatrix(), which takes its aspect from this viewport.
    camera->SetViewport(plan.viewport.width, plan.viewport.height);
    plan.clearColour = camera->clearColour;
    plan.cameraPosition = camera->transform().position();
    plan.cameraRotation = camera->transform().rotation();
    plan.view = camera->viewMatrix();
    plan.projection = camera->projectionMatrix();

    // Built from projection times view, the planes are in world space, where PlanMeshes has its
    // sphere centres.
    const Frustum frustum(plan.projection * plan.view);
    PlanMeshes(world, frustum, camera->visibleHeights, plan);
    PlanParticles(world, plan);
    PlanTexts(world, plan);
}

}  // namespace engine
