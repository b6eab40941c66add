/*
 * Start gathers the blocks that have a box. Each LateUpdate narrows them by a cheap ground
 * distance, runs the box test on the rest, adds newly blocking ones to faded_ and moves every
 * entry's alpha one step towards its goal. Apply puts that alpha on the renderers and swaps
 * materials through the two maps. A living block leaves faded_ only after Apply has run with alpha
 * 1, so its own material is back before it is forgotten.
 */
#include "game/hole/SeeThroughBlocks.h"

#include <algorithm>
#include <cmath>

#include "game/hole/EnvironmentList.h"
#include "game/hole/Environments.h"
#include "game/hole/HoleManager.h"
#include "game/hole/PlatformSwitchManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Wiring.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

bool SightLineMeets(const Environments& block, const glm::vec3& from, const glm::vec3& to, float margin) {
    const auto* box = block.gameObject().GetComponent<engine::BoxCollider>();
    if (!box) return false;
    const engine::Transform& t = block.transform();
    // The slab test in the box's own space; the margin is taken in world metres along each axis.
    const glm::vec3 a = t.InverseTransformPoint(from), b = t.InverseTransformPoint(to);
    // The floor keeps the division by scale below finite for an axis scaled to 0. A margin of 0.6
    // at scale 2 becomes 0.3 in the box's own units.
    const glm::vec3 scale = glm::max(glm::abs(t.lossyScale()), glm::vec3(1e-4f));
    const glm::vec3 half = 0.5f * box->size() + margin / scale;
    const glm::vec3 lo = box->center() - half, hi = box->center() + half;
    // The part of the segment inside every axis range tested so far, as fractions of its length;
    // starting from 0 to 1 leaves out hits beyond either end. If x is inside from 0.2 to 0.6 and y
    // from 0.7 to 0.9, enter 0.7 passes leave 0.6 and the box is missed.
    float enter = 0.0f, leave = 1.0f;
    const glm::vec3 d = b - a;
    for (int axis = 0; axis < 3; ++axis) {
        // Parallel to this pair of faces, dividing by d would blow up, so only the starting
        // point's position decides.
        if (std::abs(d[axis]) < 1e-7f) {
            if (a[axis] < lo[axis] || a[axis] > hi[axis]) return false;
            continue;
        }
        float t0 = (lo[axis] - a[axis]) / d[axis], t1 = (hi[axis] - a[axis]) / d[axis];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

bool StandsOnPlatform(const Environments& block) {
    return block.gameObject().activeInHierarchy() && !block.triggerActive && block.CentreHeight() > 0.0f;
}

void SeeThroughBlocks::Awake() {
    engine::RequireSet(*this, hole.get(), "hole");
    engine::RequireSet(*this, blocks.get(), "blocks");
    Instance = this;
}

void SeeThroughBlocks::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void SeeThroughBlocks::Start() {
    // Gathered once, so a block added to the lists later isn't tested. The reach is the farthest a
    // box corner can lie from the object's origin: centre (0, 1, 0) and size (2, 2, 2) give the
    // length of (1, 2, 1), about 2.45.
    for (const auto* tier : {&blocks->L1environments, &blocks->L2environments, &blocks->L3environments})
        for (const auto& ref : *tier)
            if (Environments* e = ref.get())
                if (const auto* box = e->gameObject().GetComponent<engine::BoxCollider>())
                    candidates_.push_back({e, glm::length(glm::abs(box->center()) + 0.5f * box->size())});
}

namespace {
// The distance on the ground (x, z) from `p` to the segment from `a` to `b`.
float GroundDistance(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
    const glm::vec2 q(p.x, p.z), from(a.x, a.z), along = glm::vec2(b.x, b.z) - from;
    const float length2 = glm::dot(along, along);
    // A segment of no length on the ground gives t = 0, the distance to `a`, instead of a division
    // by zero.
    const float t = length2 > 0.0f ? std::clamp(glm::dot(q - from, along) / length2, 0.0f, 1.0f) : 0.0f;
    return glm::length(q - (from + along * t));
}
}  // namespace

float SeeThroughBlocks::AlphaOf(const Environments& block) const {
    for (const Faded& f : faded_)
        if (f.block.get() == &block) return f.alpha;
    return 1.0f;
}

std::shared_ptr<engine::Material> SeeThroughBlocks::TwinOf(const std::shared_ptr<engine::Material>& solid) {
    auto found = twins_.find(solid.get());
    if (found != twins_.end()) return found->second;
    auto twin = std::make_shared<engine::Material>(*solid);
    twin->transparent = true;
    twin->name += "SeeThrough";
    twins_.emplace(solid.get(), twin);
    // Both maps are keyed by raw address, and each holds a shared pointer to the other's key, so
    // neither address can be freed and reused while the entries stand.
    solidOf_.emplace(twin.get(), solid);
    return twin;
}

void SeeThroughBlocks::Apply(Environments& block, float alpha) {
    const bool solid = alpha >= 1.0f;
    for (const auto& ref : block.childrenMesh) {
        engine::MeshRenderer* r = ref.get();
        if (!r || !r->material) continue;
        // Looks up the material worn now, not a remembered one: a material put on during the fade
        // has no entry here, so it gets a twin of its own.
        const auto own = solidOf_.find(r->material.get());
        const bool wearsTwin = own != solidOf_.end();
        if (solid && wearsTwin) r->material = own->second;
        if (!solid && !wearsTwin) r->material = TwinOf(r->material);
        r->tint.a = alpha;
    }
}

void SeeThroughBlocks::LateUpdate() {
    const PlatformSwitchManager* platforms = PlatformSwitchManager::Instance;
    const bool active = platforms && platforms->holeInPlay();
    const engine::Camera* camera = engine::Camera::MainOf(scene());
    const HoleManager* h = hole.get();
    const EnvironmentList* list = blocks.get();
    // The full change takes fadeSeconds: with the defaults a 0.03 s frame steps 0.175, so 1 falls
    // to 0.3 in four frames. A fadeSeconds of 0 makes the step 1, done in one frame.
    const float step = fadeSeconds > 0.0f ? engine::Time::deltaTime() * (1.0f - fadedAlpha) / fadeSeconds : 1.0f;

    // What is in the way now joins the faded ones.
    std::vector<Environments*> inTheWay;
    // When this fails the list stays empty, so blocks already faded return to solid below.
    if (active && camera && h && list) {
        const glm::vec3 eye = camera->transform().position();
        const glm::vec3 centre = h->transform().position();
        for (const Candidate& c : candidates_) {
            Environments* e = c.block.get();
            if (!e || !e->gameObject().activeInHierarchy()) continue;
            // The largest axis, and at least 1, so the quick check leans towards running the box
            // test.
            const float scale = std::max({e->transform().lossyScale().x, e->transform().lossyScale().y,
                                          e->transform().lossyScale().z, 1.0f});
            if (GroundDistance(e->transform().position(), eye, centre) > c.reach * scale + margin) continue;
            if (StandsOnPlatform(*e) && SightLineMeets(*e, eye, centre, margin)) inTheWay.push_back(e);
        }
    }
    for (Environments* e : inTheWay)
        if (std::none_of(faded_.begin(), faded_.end(), [e](const Faded& f) { return f.block.get() == e; }))
            faded_.push_back({e, 1.0f});

    for (Faded& f : faded_) {
        Environments* e = f.block.get();
        if (!e) continue;
        const bool fade = std::find(inTheWay.begin(), inTheWay.end(), e) != inTheWay.end();
        f.alpha = fade ? std::max(fadedAlpha, f.alpha - step) : std::min(1.0f, f.alpha + step);
        Apply(*e, f.alpha);
    }
    // Entries whose block is gone, passed over in the loop above, are dropped here too.
    std::erase_if(faded_, [](const Faded& f) { return !f.block || f.alpha >= 1.0f; });
}
