#pragma once
// The hole as an opening in the hole platform's ground. The rim vertices (those within
// `standartDistance` of the hole on its first frame) are found once; before every physics step
// (FixedUpdate) and every frame they are put around the hole's position, scaled by `holeSize`,
// in the rendered mesh and in the collision mesh, so each physics step collides with the opening
// where the hole is then.
//
// `holeSize` grows elastically to the radius of the hole level (1 s, OutElastic) at scene start
// and after each radius purchase (HoleLevelUp, key A); the cylinder follows it and the particle
// ring half of it. Switching platforms flattens the hole (height scale 0.1 in 0.5 s) and
// restores it (1 s). The controller's object is kept at the hole's size (see HoleController).
// The manager knows its controller, never the reverse: it listens to the controller's OnHomeTime
// (two seconds after steering goes off) and then puts the hole back at its start.
//
// The ground object must sit at the world origin, unrotated and unscaled: its mesh vertices are
// used as world positions.
#include <memory>
#include <vector>
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Easing.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Tween.h"

namespace engine {
class Mesh;
class MeshCollider;
class ParticleSystem;
class MeshRenderer;
class Transform;
}  // namespace engine
class BoingScale;
class HoleController;
class HoleTimer;
struct HoleUpgradeSettings;

class HoleManager : public engine::Component {
public:
    static inline HoleManager* Instance = nullptr;

    // --- set before Awake (the builder does) ---------------------------------------------
    engine::Ref<engine::Transform> holeParticle;   // uniform scale: half the radius
    engine::Ref<HoleController> holeController;    // required
    engine::Ref<HoleTimer> _holeTimer;             // the upgrades and the pad reach the timer here
    engine::Ref<engine::Transform> holeCylinder;   // uniform scale: the radius
    const HoleUpgradeSettings* _holeUpgradeSettings = nullptr;  // required
    engine::Ref<engine::MeshRenderer> meshFilter;  // the ground's renderer (owns its mesh copy)
    engine::Ref<engine::MeshCollider> meshCollider;
    float standartDistance = 1.05f;

    // --- runtime state ---------------------------------------------------------------------
    engine::Ref<BoingScale> boingScale;
    std::shared_ptr<engine::Mesh> _mesh;
    std::vector<int> VerticesIndex;
    std::vector<glm::vec3> offset;
    float holeSize = 1.0f;
    glm::vec3 startPosition{0.0f};
    glm::vec3 firstSize{1.0f};
    glm::vec3 downSize{1.0f};

    void HoleLevelUp();
    void HoleScaleDown();
    void HoleScaleUp();
    void HolePositionReset();
    // Something went down through the opening: a puff of the rim's sparkles.
    void Gulp();
    engine::Ref<engine::ParticleSystem> sparkles;  // the rim's sparkles (on holeParticle); may be unset
    // A tween of holeSize from `value` to `lastValue`.
    engine::TweenId ScaleEffectValue(float value, float lastValue, float duration, engine::Ease type);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Init();
    void HoleScaleSet(int holeTargetLevel);
    void WriteRim();
    engine::Routine _HoleScaleDown();
    engine::Routine _HoleScaleUp();

    std::vector<glm::vec3> positions_;  // the collision mesh's vertices, kept beside the render mesh
    engine::RoutineId scaleRoutine_ = 0;
};
