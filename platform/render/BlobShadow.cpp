#include "platform/render/BlobShadow.h"

#include <algorithm>
#include <string>

#include "platform/core/Despawn.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"

namespace engine {

std::shared_ptr<Mesh> BlobShadowMesh() {
    static const auto mesh = std::make_shared<Mesh>(meshes::SoftDisc(0.5f, 20));
    return mesh;
}

std::shared_ptr<Material> BlobShadowMaterial() {
    static const auto material = Material::Overlay({0.06f, 0.07f, 0.16f, 0.38f}, "BlobShadow");
    return material;
}

GameObject& AddBlobShadow(GameObject& owner, glm::vec2 size, float lift, std::shared_ptr<Material> material) {
    GameObject& disc = owner.scene().CreateObject("Shadow", &owner.transform());
    disc.transform().SetLocalPosition({0.0f, lift, 0.0f});
    disc.transform().SetLocalScale({size.x, 1.0f, size.y});
    disc.AddComponent<MeshRenderer>(BlobShadowMesh(), material ? std::move(material) : BlobShadowMaterial());
    return disc;
}

void BlobShadow::Awake() {
    GameObject& disc = scene().CreateObject("Shadow of " + gameObject().name);
    disc.transform().SetPosition(transform().position());
    disc_ = &disc.AddComponent<MeshRenderer>(BlobShadowMesh(), material ? material : BlobShadowMaterial());
    disc_->SetEnabled(false);  // placed by the first LateUpdate
}

MeshRenderer* BlobShadow::disc() const { return disc_.get(); }

void BlobShadow::OnEnable() {
    placed_ = false;  // placed afresh by the next LateUpdate
    if (MeshRenderer* d = disc_.get()) d->gameObject().SetActive(true);
}

void BlobShadow::OnDisable() {
    if (MeshRenderer* d = disc_.get()) d->gameObject().SetActive(false);
}

void BlobShadow::OnDestroy() {
    if (MeshRenderer* d = disc_.get()) Destroy(d->gameObject());
}

// The disc is a root object of its own, outside the despawned hierarchy: its Ref stands as it is.
void BlobShadow::OnDespawn(const IdRemap& remap) { remap.Move(groundSource); }

void BlobShadow::LateUpdate() {
    float ground = groundHeight;
    bool shown = true;
    if (groundUnder) {
        const std::optional<float> under = groundUnder(groundSource.get());
        shown = under.has_value();
        if (under) ground = *under;
    }
    // What has not moved since the last frame, over the same ground and with the same settings,
    // keeps its disc as it is: a settled item, a parked object cost no more than the question.
    const Placement now{transform().changeCount(), ground, shown, size, lift, restHeight, fadeHeight};
    if (placed_ && now == placement_) return;
    MeshRenderer* d = disc_.get();
    if (!d) return;
    placement_ = now;
    placed_ = true;
    const glm::vec3 at = transform().position();
    const float rise = at.y - ground - restHeight;
    const float strength = fadeHeight > 0.0f ? std::clamp(1.0f - rise / fadeHeight, 0.0f, 1.0f) : (rise <= 0.0f ? 1.0f : 0.0f);
    // Nothing under something that has gone below the ground (through it, or off the edge).
    shown = shown && strength > 0.01f && at.y > ground - 0.25f;
    if (d->enabled() != shown) d->SetEnabled(shown);
    if (!shown) return;
    const float scale = 0.55f + 0.45f * strength;
    // A root object, never turned: local is world.
    d->transform().SetLocalPosition({at.x, ground + lift, at.z});
    d->transform().SetLocalScale({size.x * scale, 1.0f, size.y * scale});
    d->tint.a = strength;
}

}  // namespace engine
