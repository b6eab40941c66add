#pragma once
// The hole's own meshes: the dark pit under the opening and the glowing ring on its rim, both of
// radius 1 at scale 1 (the hole manager scales them to the radius), and the burst of a landing.
#include <glm/glm.hpp>

#include "platform/core/Prefab.h"
#include "platform/render/Mesh.h"

// The hole platform's ground: a `width` x `depth` floor at height 0 centred on the origin, with a
// round opening of `radius` at `centre` (x, z) made of `segments` rim vertices (a multiple of 4;
// vertex i at angle 2*pi*i/segments from +x towards +z), followed by the four corners. Each rim
// edge is joined to the corner of its quarter and each side of the floor to the rim vertex that
// faces it, so the rim can be moved and scaled anywhere inside the floor (clear of its edges)
// without a triangle turning over or the floor closing over the opening.
engine::Mesh HoleGroundMesh(float width, float depth, glm::vec2 centre, float radius, int segments,
                            const glm::vec4& colour);
// An open tube of radius 1 from height 0 down to -depth, seen from inside, with a floor; its
// colour darkens from `colour` at the top to black at the floor.
engine::Mesh PitMesh(float depth, int segments, const glm::vec4& colour);
// A flat ring in the xz plane from `inner` to `outer`, facing up.
engine::Mesh RingMesh(float inner, float outer, int segments, const glm::vec4& colour);
// A burst of cubes that removes itself when done.
engine::Prefab LandingBurstPrefab(const glm::vec4& colour);
