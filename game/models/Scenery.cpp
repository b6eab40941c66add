/*
 * Bakes a platform's scenery into one mesh under a root object at the origin. Placed models go
 * into the combiner first, then the ground patches, all in world coordinates, so the root must
 * stay unmoved for them to line up. Blob shadows are separate objects added to the root along the
 * way, with their own material.
 */
#include "game/models/Scenery.h"

#include <algorithm>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "game/models/ModelParts.h"
#include "game/models/SceneryData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshCombiner.h"
#include "platform/render/MeshRenderer.h"

namespace {

// Scales along the model's own axes, turns about +y, then moves. With scale (2, 1, 1) and heading
// 90, the point (1, 0, 0) goes to (2, 0, 0), then to (0, 0, -2), then by the position.
glm::mat4 Placement(glm::vec3 position, float heading, glm::vec3 scale) {
    return glm::translate(glm::mat4(1.0f), position) *
           glm::rotate(glm::mat4(1.0f), glm::radians(heading), glm::vec3(0.0f, 1.0f, 0.0f)) *
           glm::scale(glm::mat4(1.0f), scale);
}

}  // namespace

engine::GameObject& BuildScenery(engine::Scene& scene, const SceneryData& scenery, float groundHeight,
                                 std::shared_ptr<engine::Material> look, std::shared_ptr<engine::Material> shadowLook) {
    static const engine::Mesh rect = engine::meshes::Plane(1.0f, 1.0f);
    static const engine::Mesh disc = engine::meshes::SoftDisc(0.5f, 32);  // recoloured: an opaque disc
    engine::MeshCombiner combiner;
    engine::GameObject& root = scene.CreateObject("Scenery");
    for (const SceneryPlacement& placement : scenery.placements) {
        const glm::mat4 where = Placement(placement.position, placement.heading, placement.scale);
        // at() throws for an unknown model name; LoadScenery has already refused such placements.
        for (const PartDescription& part : scenery.models.at(placement.model).parts) {
            const glm::mat4 local = glm::translate(glm::mat4(1.0f), part.position) *
                                    glm::mat4_cast(engine::Transform::EulerToQuat(part.rotation)) *
                                    glm::scale(glm::mat4(1.0f), part.size);
            // The part is first placed within its model, then the model within the world.
            combiner.Add(*UnitMesh(part.shape), where * local, part.colour);
        }
        // The default shadow of 0 means none. The size grows with the model: (2, 1) at scale 3
        // covers 6 by 3. Inside this block `disc` is the shadow's transform and hides the mesh of
        // that name.
        if (placement.shadow.x > 0.0f) {
            // The scenery's root stands at the origin, unturned: local is world.
            engine::Transform& disc =
                engine::AddBlobShadow(root, placement.shadow * glm::vec2(placement.scale.x, placement.scale.z), 0.0f, shadowLook)
                    .transform();
            // The height follows the placement, not groundHeight, so a raised model takes its
            // shadow up with it.
            disc.SetLocalPosition(placement.position + glm::vec3(0.0f, 0.02f, 0.0f));
            disc.SetLocalEulerAngles({0.0f, placement.heading, 0.0f});
        }
    }
    // Nearest first (the models, then the patches from the top layer down), so what a later
    // triangle would draw under something already drawn fails the depth test early.
    std::vector<const GroundPatch*> patches;
    for (const GroundPatch& patch : scenery.ground) patches.push_back(&patch);
    // Sorts pointers because the scenery is const; being stable, the sort keeps patches of one
    // layer in file order.
    std::stable_sort(patches.begin(), patches.end(), [](const GroundPatch* a, const GroundPatch* b) { return a->layer > b->layer; });
    for (const GroundPatch* patch : patches) {
        const glm::vec3 at(patch->centre.x, groundHeight + static_cast<float>(patch->layer) * SceneryData::kLayerStep,
                           patch->centre.y);
        // The disc has radius 0.5, so scaling by a circle's diameter gives the right size, just as
        // width and depth do for the unit rect.
        combiner.Add(patch->circle ? disc : rect, Placement(at, patch->heading, {patch->size.x, 1.0f, patch->size.y}),
                     patch->colour);
    }
    // Scenery with neither parts nor patches keeps a root without a renderer.
    if (combiner.partCount() > 0)
        root.AddComponent<engine::MeshRenderer>(std::make_shared<engine::Mesh>(combiner.Build("Scenery")),
                                                look ? std::move(look) : PartMaterial(false));
    return root;
}
