#pragma once
// Keeps the hole in sight: whatever stands on the hole platform between the main camera and the
// hole's middle turns see-through while it is in the way, and solid again once it is not.
//
// Every frame (LateUpdate) the line from the camera to the hole's centre, thickened by
// `margin` metres so a block fades a moment before it covers the centre, is tested against the
// collider box of every object of the environment list that stands (shown, not pulled by the
// hole, still above the platform). One in the way fades to `fadedAlpha` within `fadeSeconds`
// (scaled time: a paused game keeps its look); one no longer in the way comes back as fast. A
// faded renderer wears a transparent twin of its own material (one twin per material, so they
// still batch), and gets its own material back once solid; a look the object changed meanwhile
// (the unlocked look) is the one it gets back.
//
// It acts only while play is on the hole platform; on the character platform everything is solid.
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
struct Material;
}
class Environments;
class EnvironmentList;
class HoleManager;

// Whether the segment from `from` to `to`, thickened by `margin`, meets the collider box of
// `block` (its BoxCollider in its own axes and scale); false for one without a box.
bool SightLineMeets(const Environments& block, const glm::vec3& from, const glm::vec3& to, float margin);
// Whether `block` counts as something that can stand in the way: shown, not being pulled into
// the hole, its middle still above the platform.
bool StandsOnPlatform(const Environments& block);

class SeeThroughBlocks : public engine::Component {
public:
    static inline SeeThroughBlocks* Instance = nullptr;

    engine::Ref<HoleManager> hole;          // required
    engine::Ref<EnvironmentList> blocks;    // required
    float fadedAlpha = 0.3f;                // 0..1
    float fadeSeconds = 0.12f;              // from solid to faded, or back
    float margin = 0.6f;                    // metres round the line of sight

    // How solid `block` looks now: 1 solid, `fadedAlpha` fully faded.
    float AlphaOf(const Environments& block) const;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct Faded {
        engine::Ref<Environments> block;
        float alpha = 1.0f;
    };
    // A block of the list with how far its box reaches from its middle (at scale 1), so one far
    // from the line of sight is passed over without the box test.
    struct Candidate {
        engine::Ref<Environments> block;
        float reach = 0.0f;
    };
    void Apply(Environments& block, float alpha);
    std::vector<Candidate> candidates_;
    std::shared_ptr<engine::Material> TwinOf(const std::shared_ptr<engine::Material>& solid);
    std::vector<Faded> faded_;  // every block not fully solid
    std::unordered_map<const engine::Material*, std::shared_ptr<engine::Material>> twins_;     // solid -> twin
    std::unordered_map<const engine::Material*, std::shared_ptr<engine::Material>> solidOf_;  // twin -> solid
};
