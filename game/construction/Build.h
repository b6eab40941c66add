#pragma once
// A building, created by its site when the site completes (and again at every start once bought).
//
// On its first frame it loads the model of level 0 at its build position and raises it piece by
// piece: every piece that renders a mesh grows from nothing to its full size and gives one short
// bulge, the pieces starting 0.1 s apart in hierarchy order. When the last piece has started (and
// a random pause of up to one second per level has passed) the model's CreateMoney starts paying.
//
// Timings: a piece grows in about 0.2 s (c += 5 x delta), then bulges to 4/3 of its size and back
// in about 0.21 s (c += 15 x delta up to pi); a level-0 model of n pieces starts production
// 0.1 x n s and one frame after loading.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Prefab.h"
#include "platform/core/Routine.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine

class Build : public engine::Component {
public:
    std::vector<engine::Prefab> levels;  // required, at least one: models by level; each carries a CreateMoney
    engine::Ref<engine::GameObject> loadedBuild;  // the model buildInit created
    int32_t thisBuildingLevel = 0;
    bool troubleActive = false;  // while set the banknote producer pauses; nothing in the game sets it
    engine::Ref<engine::GameObject> attention, envirnmonetParticles;  // hidden at creation; may be unset
    engine::Ref<engine::ParticleSystem> fireWork;  // played when a model loads; may be unset
    // Where the model stands (position and rotation); set by the site before the first frame.
    // Unset: the building's own transform.
    engine::Ref<engine::Transform> buildPositionTR;
    std::vector<glm::vec3> chldSize;                  // full local scale of every piece
    std::vector<engine::Ref<engine::Transform>> chldTR;  // the pieces, in hierarchy order

    // Loads levels[level] (a level past the list loads the last one) and raises it.
    void buildInit(int level);

    // Checks the levels and hides attention and envirnmonetParticles.
    void Awake() override;
    // First frame: buildInit(0).
    void Start() override;

private:
    engine::Routine Raise();
    engine::Routine Piece(engine::Ref<engine::Transform> piece, glm::vec3 size);
};
