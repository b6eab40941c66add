/*
 * Carries each box from standing on the upper ground to falling, then to landed or lost. Once a
 * frame the director moves the hole, refreshes the ground mesh, shifts boxes over the opening from
 * its waiting list to its falling list and drops those that are finished. A released box steers
 * itself in the fixed steps and handles its own landing. Both classes meet in StormState: the
 * director writes the hole centre that the boxes pull towards, and both add to its counters.
 */
#include "StormComponents.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collision.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace storm {

// --- SwallowBox ------------------------------------------------------------------------------

void SwallowBox::Awake() { body_ = gameObject().GetComponent<engine::Rigidbody>(); }

// Sleep stays off so that a box resting on the rim is still simulated when the ground moves away
// under it. Storing the frame is also what makes released() true.
void SwallowBox::Release(int frame) {
    body_->SetKinematic(false);
    body_->SetNeverSleep(true);
    releaseFrame_ = frame;
    pullLeft_ = kPullSteps;
}

void SwallowBox::FixedUpdate() {
    if (pullLeft_ <= 0) return;
    const glm::vec3 p = transform().position();
    // The pull follows the hole's current centre and grows with distance: 1.5 off in x gives a
    // force of 21, against a constant 70 downwards.
    body_->AddForce(glm::vec3(float((state_.hx - p.x) * kPullGain), float(kPullDown), float((state_.hz - p.z) * kPullGain)));
    --pullLeft_;
}

void SwallowBox::OnCollisionEnter(const engine::Collision& collision) {
    if (landed_ || !released() || !collision.gameObject.CompareTag("Ground")) return;
    // A contact can be reported while a gap remains, so at least one point must have closed to
    // zero or less.
    const bool touching = std::any_of(collision.contacts.begin(), collision.contacts.end(),
                                      [](const engine::ContactPoint& c) { return c.separation <= 0.0f; });
    if (!touching) return;
    // Destroy only queues the removal, so this flag stops a further contact from counting the
    // landing twice.
    landed_ = true;
    const glm::vec3 p = transform().position();
    for (int j = 0; j < 3; ++j) {
        // Angles 0, 120 and 240 degrees; j = 1 puts the item at -0.175 in x and +0.303 in z from
        // the box.
        const double a = 2 * kPi * j / 3;
        engine::GameObject& item = scene().CreateObject("Item");
        item.tag = "Item";
        item.transform().SetPosition(
            glm::vec3(float(p.x + kItemOffset * std::cos(a)), float(kItemY), float(p.z + kItemOffset * std::sin(a))));
        auto& trigger = item.AddComponent<engine::SphereCollider>();
        trigger.SetRadius(float(kItemRadius));
        trigger.SetTrigger(true);
        ++state_.triggers;
    }
    ++state_.landings;
    state_.fallFrames += state_.frame - releaseFrame_;
    if (state_.trace) std::fprintf(state_.trace, "%d %d %d\n", index_, releaseFrame_, state_.frame);
    engine::Destroy(gameObject());
}

// --- StormDirector ---------------------------------------------------------------------------

StormDirector::StormDirector(StormState& state, engine::MeshCollider& ground, std::vector<glm::vec3> vertices,
                             std::vector<uint32_t> indices, std::vector<engine::Ref<SwallowBox>> boxes)
    : state_(state), ground_(ground), vertices_(std::move(vertices)), indices_(std::move(indices)),
      waiting_(std::move(boxes)) {
    // Each box enters falling_ at most once, so this capacity spares Update a reallocation.
    falling_.reserve(waiting_.size());
}

void StormDirector::Update() {
    const int f = state_.frame;
    HoleAt(f, state_.hx, state_.hz);

    // Rim update: the next physics step collides with the new triangles only.
    const auto t0 = std::chrono::steady_clock::now();
    PlaceRim(vertices_, state_.hx, state_.hz);
    if (engine::MeshCollider* ground = ground_.get()) {
        if (state_.rebuildMesh) {
            ground->SetMesh(vertices_, indices_);
            engine::PhysicsWorld::Of(scene()).SyncTransforms();  // build the new tree here, so it counts as mesh time
        } else {
            ground->UpdateVertices(vertices_);
        }
    }
    state_.meshSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();

    // Release the kinematic boxes whose centre is over the opening.
    size_t keep = 0;
    for (size_t i = 0; i < waiting_.size(); ++i) {
        SwallowBox* box = waiting_[i].get();
        if (!box) continue;
        const glm::vec3 p = box->transform().position();
        const double dx = p.x - state_.hx, dz = p.z - state_.hz;
        // Height is ignored. Offsets of 1.2 and 1.5 give 3.69, below 4, so that box is released.
        if (dx * dx + dz * dz < kHoleRadius * kHoleRadius) {
            box->Release(f);
            ++state_.released;
            falling_.push_back(waiting_[i]);
        } else {
            // Compacts in place: keep never passes i, so no unread entry is overwritten.
            waiting_[keep++] = waiting_[i];
        }
    }
    waiting_.resize(keep);

    // Kill plane; landed boxes are gone by now and drop out of the list.
    keep = 0;
    for (size_t i = 0; i < falling_.size(); ++i) {
        SwallowBox* box = falling_[i].get();
        // Skipped before the height test, so a landed box is not also counted as lost.
        if (!box || box->gameObject().destroyQueued()) continue;
        if (box->transform().position().y < kKillY) {
            engine::Destroy(box->gameObject());
            ++state_.lost;
            continue;
        }
        falling_[keep++] = falling_[i];
    }
    falling_.resize(keep);
}

int StormDirector::Remaining(int* dynamic) const {
    int kinematic = 0, moving = 0;
    for (const auto& ref : waiting_) kinematic += ref && !ref->gameObject().destroyQueued() ? 1 : 0;
    for (const auto& ref : falling_) moving += ref && !ref->gameObject().destroyQueued() ? 1 : 0;
    if (dynamic) *dynamic = moving;
    return kinematic + moving;
}

}  // namespace storm
