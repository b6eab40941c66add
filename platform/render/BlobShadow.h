#pragma once
// Blob shadows: a soft dark disc on the ground under an object. Every disc is a renderer with the
// shared soft-disc mesh and an overlay material (the shared default, or one a scene gives), so
// all the shadows of one material draw in a single call whatever their number.
//
// AddBlobShadow hangs a fixed disc under an object that stands still: a child, it moves, turns
// and hides with its object and costs nothing per frame.
//
// The BlobShadow component keeps a disc under an object that moves: every LateUpdate the disc
// lies flat at the object's x, z on the ground (`groundHeight`, or what `groundUnder` says),
// `lift` above it, full while the object's pivot is at most `restHeight` above the ground and
// shrinking and fading out over the next `fadeHeight`. The disc is an object of its own (not a
// child, so the object's tumbling never tilts it); it hides while the component is disabled
// and goes with it. A despawned object keeps its disc and its `groundSource` for its next life.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {

class GameObject;
class MeshRenderer;
class Mesh;
struct Material;

// The shared soft disc, 1 m across, and the default shadow look (dark blue-black, 38 %).
std::shared_ptr<Mesh> BlobShadowMesh();
std::shared_ptr<Material> BlobShadowMaterial();

// A fixed disc of `size` (metres along the object's x and z) `lift` above the object's pivot.
// Returns the disc's object (named "Shadow").
GameObject& AddBlobShadow(GameObject& owner, glm::vec2 size, float lift = 0.02f,
                          std::shared_ptr<Material> material = nullptr);

class BlobShadow : public Component {
public:
    glm::vec2 size{0.8f};        // metres across along world x and z, at full strength
    float groundHeight = 0.0f;   // world y of the ground, unless groundUnder answers
    float lift = 0.02f;          // above the ground, clear of what lies flat on it
    float restHeight = 0.0f;     // how high the pivot sits above the ground at rest
    float fadeHeight = 2.0f;     // gone this far above the rest height
    std::shared_ptr<Material> material;  // null: BlobShadowMaterial()
    // When set, asked every LateUpdate: the ground's height under the object now, or nothing
    // when no shadow should show (the object is carried, say). It is given `groundSource` (null
    // when unset or gone), the component that knows the object's ground: held here rather than
    // in the function, so that a pooled object's shadow keeps asking its own part after a despawn.
    std::function<std::optional<float>(Component* groundSource)> groundUnder;
    Ref<Component> groundSource;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnDespawn(const IdRemap& remap) override;
    void LateUpdate() override;

    // The disc's renderer (null before Awake or once it is gone).
    MeshRenderer* disc() const;

private:
    // What the disc was last placed for: the object's Transform::changeCount, the ground's
    // height, whether it showed, and the settings.
    struct Placement {
        uint32_t change = 0;
        float ground = 0.0f;
        bool shown = false;
        glm::vec2 size{0.0f};
        float lift = 0.0f, restHeight = 0.0f, fadeHeight = 0.0f;
        bool operator==(const Placement&) const = default;
    };
    Ref<MeshRenderer> disc_;
    Placement placement_;
    bool placed_ = false;
};

}  // namespace engine
