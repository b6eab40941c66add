#pragma once
// A site's outline on the ground: a rectangular frame that fills along its edges as the site is
// paid, the world-space counterpart of a UI image's fill amount.
//
// The frame runs around a rectangle of `size` (x by z, centred on this object) in four bars,
// starting at the back-left corner and going clockwise seen from above (back edge, right edge,
// front edge, left edge), so `fillAmount` 0.25 on a square is the whole back edge; under it lies
// the whole frame in `backColour`, so an empty outline still shows where it runs. The bars share
// the unit box mesh and one material per colour, so every outline in the scene draws in one
// instanced call. A change of `fillAmount` shows from the next LateUpdate on.
#include <array>
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class MeshRenderer;
}

class OutlineFill : public engine::Component {
public:
    float fillAmount = 0.0f;     // 0..1 of the perimeter; values outside are clamped
    glm::vec2 size{4.0f, 4.0f};  // the rectangle the frame runs around (x, z), metres
    float width = 0.2f;          // bar width
    float height = 0.06f;        // bar height above the ground
    glm::vec4 colour{1.0f, 0.84f, 0.2f, 1.0f};
    glm::vec4 backColour{0.2f, 0.25f, 0.32f, 0.55f};

    // Builds the four bars (children of this object).
    void Awake() override;
    // Lays the bars out for the current fill when it changed.
    void LateUpdate() override;

    // The length of bar `edge` (0 back, 1 right, 2 front, 3 left) at `fill`, in metres.
    float FilledLength(int edge, float fill) const;

private:
    void Layout();
    void PlaceBar(engine::Transform& bar, int edge, float length, float lift) const;
    std::array<engine::Ref<engine::MeshRenderer>, 4> bars_;
    float shown_ = -1.0f;
};
