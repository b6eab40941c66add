#pragma once
// The hole's own meshes: the dark pit under the opening and the glowing ring on its rim, both of
// radius 1 at scale 1 (the hole manager scales them to the radius), and the burst of a landing.
#include <glm/glm.hpp>

#include "platform/core/Prefab.h"
#include "platform/render/Mesh.h"

// An open tube of radius 1 from height 0 down to -depth, seen from inside, with a floor; its
// colour darkens from `colour` at the top to black at the floor.
engine::Mesh PitMesh(float depth, int segments, const glm::vec4& colour);
// A flat ring in the xz plane from `inner` to `outer`, facing up.
engine::Mesh RingMesh(float inner, float outer, int segments, const glm::vec4& colour);
// A burst of cubes that removes itself when done.
engine::Prefab LandingBurstPrefab(const glm::vec4& colour);
