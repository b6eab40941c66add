#pragma once
// One swallowable object on the hole platform.
//
// Standing: kinematic, `collectActive`. The detector pulls it (ForceObject: 0.5 s of force
// towards the hole and down, with a squash-and-stretch of about 1 s) or, when its tier is above
// what the hole takes, shakes it 0.1 towards the hole (ForceLockedObject). When it lands on
// ground tagged "Ground" it pays `earnMoney` once, shows a money popup, bursts, scatters
// `coinCount` item slots read from the drop pattern, and is hidden.
//
// Objects that stand on it (`above`) are let go to physics once it has left the spot where it
// stood (0.25 m), so nothing is left floating; they are frozen again once they rest (still for a
// quarter of a second, never in the air) unless the hole has them by then.
//
// Once let go, a routine watches it every frame until it is frozen again (what stands costs
// nothing per frame): under the hole platform and out of the hole camera's sight (top below
// `outOfSightHeight`) it meets only colliders without a body, so what falls with it no longer
// costs contacts; below `lostHeight` it has passed beside every ground and is taken away.
#include <array>
#include <memory>
#include <string>
#include <vector>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game/state/ProgressCounters.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Prefab.h"
#include "platform/core/Routine.h"

namespace engine {
class MeshRenderer;
class Rigidbody;
class Transform;
struct Material;
}  // namespace engine
class CollectableArrangement;

class Environments : public engine::Component {
public:
    // How many objects landed in this process (the state summary's objectsSwallowed); the
    // counter itself lives with the process's others in ProgressCounters.
    static inline int& swallowedCount = ProgressCounters::objectsSwallowed;
    // An object whose top has fallen below `lostHeight` without landing is taken away (hidden,
    // unpaid): it passed beside every ground and can never land.
    static constexpr float kLostHeight = -60.0f;

    // --- set by the builder ------------------------------------------------------------
    // One unlocked look per renderer of childrenMesh (same order); UnlockMaterial applies them.
    std::vector<std::shared_ptr<engine::Material>> _unlockMaterial;
    int earnMoney = 0;
    engine::Prefab deadParticlePrefab;
    std::array<engine::Prefab, 3> coinPrefabs;  // item templates by kind: wood, plastic, iron
    int coinCount = 0;
    engine::Prefab point;  // the money popup
    int collectLevel = 0;
    std::vector<engine::Ref<engine::MeshRenderer>> childrenMesh;
    std::vector<engine::Ref<Environments>> above;  // objects standing on this one

    // --- set by EnvironmentList ----------------------------------------------------------
    int EnvironmentNo = 0;
    const CollectableArrangement* _collectableArrangement = nullptr;
    float lostHeight = kLostHeight;  // the bottom of the lowest ground tagged "Ground"
    // Once its top is below this height it is under the hole platform and out of the hole
    // camera's sight: from then on it meets only colliders without a body (the ground below).
    float outOfSightHeight = kOutOfSightHeight;
    static constexpr float kOutOfSightHeight = -2.0f;

    // --- runtime state ---------------------------------------------------------------------
    // The swallow, phase by phase, with the flags that mark each (the private ones below too):
    //   1. Standing: kinematic; collectActive and hitActive set, triggerActive clear.
    //   2. Taken by the detector (Dedector): collectActive and triggerActive flip.
    //      a. A tier the hole can take: Release (the body goes dynamic; released_ set, its spot
    //         noted in standPosition_, watching_ set while WatchWhileLoose runs) and the pull
    //         (ForceObject: 0.5 s of force, then collectActive again).
    //      b. A tier above the hole's: the shake (ForceLockedObject), still kinematic, then
    //         collectActive again; leaving the detector mid-shake clears triggerActive.
    //   3. Stayed up: out of the detector (triggerActive clear) for 1 s with its middle above the
    //      ground, it is frozen 0.5 s later (kinematic; the watch ends, watching_ clear) and
    //      stands again as in 1 (released_ stays set: a new Release notes the new spot).
    //   4. Loose (watched every frame while dynamic): 0.25 m off its spot it lets go of `above`
    //      once (aboveLetGo_; those are frozen again once they rest); its middle under -0.5 m
    //      gulps once (wentDown_); its top under outOfSightHeight meets only colliders without a
    //      body (outOfSight_).
    //   5. Landed on "Ground" while hitActive: pays, hitActive clear, kinematic, hidden. Or lost:
    //      its top under lostHeight while hitActive, hidden unpaid.
    //   Respawn (a refill) puts a hidden one back in 1 with every flag as at the start.
    bool collectActive = true;   // the detector may take it (clear during a pull or a shake)
    bool hitActive = true;       // it has not landed yet (a landing pays once)
    bool triggerActive = false;  // the detector has it now (a block settling under the hole stays loose)
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::Transform> targetTR;
    glm::vec3 firstPos{0.0f};
    glm::vec3 firstSize{1.0f};

    // "L" + tier + "env" + number.
    std::string EnvironmentKey() const;
    // The height of the middle of its collider: below 0 it has gone through the opening (its
    // origin is the middle of its base, which sits a hair below 0 on the ground itself).
    float CentreHeight() const;
    // The height of the top of its collider (its origin when it has none in the physics world).
    float TopHeight() const;
    void ForceObject(engine::Transform& target);
    void ForceLockedObject(engine::Transform& target);
    void HitGround(engine::Transform& ground);
    void UnlockMaterial();
    // Switches the body's kinematic flag off; what stands on it follows once it has moved away.
    void Release();
    static constexpr float kSupportLostDistance = 0.25f;
    // A block let go rests once it has moved slower than these for kRestTime seconds on end.
    static constexpr float kRestSpeed = 0.15f;  // m/s
    static constexpr float kRestSpin = 0.3f;    // rad/s
    static constexpr float kRestTime = 0.25f;

    // Stands it again where it stood when it was built, still and kinematic, ready to be swallowed
    // once more (the refill of an emptied platform). Does nothing while it is shown.
    void Respawn();
    // After a refill: when this one no longer stands where it was built (it fell and came to rest
    // elsewhere), what was stood again on top of its old spot has nothing under it and is let go.
    void LetGoOfAboveIfMoved();

    void Awake() override;
    void Start() override;
    // Routines stop with the object: a release after it is shown again starts a new watch.
    void OnDisable() override { watching_ = false; }
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    engine::Routine ForceAppling();
    engine::Routine ScaleDown();
    engine::Routine ScaleReset();
    engine::Routine ForceLockedAppling();
    engine::Routine ForceLockedApplingExit();
    void ScatterItems(engine::Transform& ground);
    void LetGoUnsupported();
    void LetGoOfAbove();
    glm::vec3 standPosition_{0.0f};
    glm::vec3 homePosition_{0.0f}, homeScale_{1.0f};
    glm::quat homeRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    bool released_ = false;
    bool aboveLetGo_ = false;
    bool wentDown_ = false;
    bool outOfSight_ = false;
    engine::Routine FreezeWhenSettled();
    engine::Routine WatchWhileLoose();
    bool watching_ = false;
};
