#pragma once
// The hole's sparkles come from the rim: the emission ring of `sparkles` follows the scale of this
// component's object (the hole), every frame (LateUpdate).
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class ParticleSystem;
}

class RimSparkles : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> sparkles;
    void LateUpdate() override;
};
