/*
 * Sets the emission radius to twice the hole's world x scale, so 1.5 gives 3.
 */
#include "game/hole/RimSparkles.h"

#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"

void RimSparkles::LateUpdate() {
    if (engine::ParticleSystem* p = sparkles.get()) p->startRadius = 2.0f * transform().lossyScale().x;
}
