#pragma once
// Keeps a label (the full-stack message) over the carried column: at its base height above the
// character, or just above the top item once the column is taller. Put it on the label's
// object, a child of the character.
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class StackCollect;

class StackTopLabel : public engine::Component {
public:
    engine::Ref<StackCollect> stack;
    glm::vec3 baseOffset{0.0f, 3.4f, 0.0f};  // local to the parent (the character)
    float clearance = 0.7f;                  // above the top item's centre

    // Every frame after the updates: moves the label up with the column.
    void LateUpdate() override;
};
