/*
 * Start checks the tuning values and captures the RectTransform and position; Update then advances
 * two phases, one setting the hand's x outright, the other adding a small turn to its parent.
 */
#include "game/presentation/swipeHand.h"

#include "platform/core/Wiring.h"

#include <cmath>
#include <stdexcept>

#include "game/presentation/EditorRange.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"

void swipeHand::Start() {
    RequireInRange(*this, "swipeHand", "moveFactors", moveFactors, 0.0f, 5.0f);
    RequireInRange(*this, "swipeHand", "moveSpeed", moveSpeed, 0.0f, 10.0f);
    RequireInRange(*this, "swipeHand", "rotateSpeed", rotateSpeed, 0.0f, 50.0f);
    rect = gameObject().GetComponent<engine::ui::RectTransform>();
    if (!rect) engine::ReportWiring(*this, "the object has no RectTransform");
    firstPos = transform().localPosition();
}

void swipeHand::Update() {
    const float dt = engine::Time::deltaTime();
    phase1_ += moveSpeed * dt;
    phase2_ += dt;
    // The slide is centred on x = 0, whatever firstPos.x is: with moveFactors 1 it starts near 120
    // and runs to -120 and back.
    transform().SetLocalPosition({std::cos(phase1_) * moveFactors * 120.0f, firstPos.y, firstPos.z});
    engine::ui::RectTransform* r = rect.get();
    if (!r) return;
    // Adding cos(phase) x dt each frame sums to about sin(phase), so the turns cancel out over a
    // full cycle instead of spinning the parent.
    if (engine::Transform* parent = r->transform().parent())
        parent->Rotate({0.0f, 0.0f, std::cos(phase2_) * dt * 20.0f * rotateSpeed});
}
