#pragma once
// The tutorial hand: it slides from side to side while its parent swings back and forth.
//
// First frame: takes its own RectTransform and local position. Every frame after (and in that
// first frame's Update): phase 1 += moveSpeed x dt, phase 2 += dt; local position x =
// cos(phase 1) x moveFactors x 120 (y, z kept); the parent turns about its own z by
// cos(phase 2) x dt x 20 x rotateSpeed degrees, a swing of 20 x rotateSpeed degrees each way.
// It pauses while hidden and goes on where it was when shown again.
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine::ui {
class RectTransform;
}

class swipeHand : public engine::Component {
public:
    float moveFactors = 1.0f;  // 0 to 5
    float moveSpeed = 1.0f;    // 0 to 10
    float rotateSpeed = 1.0f;  // 0 to 50
    engine::Ref<engine::ui::RectTransform> rect;
    glm::vec3 firstPos{0.0f};

    // First frame: checks the ranges (std::out_of_range) and that the hand is a UI object
    // (std::logic_error), captures rect and firstPos.
    void Start() override;
    // Every frame: the slide and the parent's swing (no parent: only the slide).
    void Update() override;

private:
    float phase1_ = 0.0f, phase2_ = 0.0f;
};
