#pragma once
// Procedural low-poly meshes. Every builder centres its shape on the origin (the pivot), +y up,
// gives one colour to all vertices and throws std::invalid_argument, naming the argument, for
// sizes that are not positive or too few segments. Flat faces get their own vertices so edges
// stay crisp; curved sides share smooth normals.
#include <glm/glm.hpp>

#include "platform/render/Mesh.h"

namespace engine::meshes {

// An axis-aligned box of `size`.
Mesh Box(const glm::vec3& size = glm::vec3(1.0f), const glm::vec4& colour = glm::vec4(1.0f));

// A box with rounded edges and corners of `radius` (at most half the smallest side),
// `segments` steps per quarter round (1 gives a chamfer).
Mesh RoundedBox(const glm::vec3& size, float radius, int segments = 2, const glm::vec4& colour = glm::vec4(1.0f));

// An upright cylinder: `radius`, `height` along y, `segments` around, with both caps.
Mesh Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 16, const glm::vec4& colour = glm::vec4(1.0f));

// An upright cone: base circle of `radius` at y = -height/2, tip at +height/2, with its base cap.
Mesh Cone(float radius = 0.5f, float height = 1.0f, int segments = 16, const glm::vec4& colour = glm::vec4(1.0f));

// A UV sphere: `rings` bands from pole to pole (at least 2), `segments` around (at least 3).
Mesh Sphere(float radius = 0.5f, int rings = 6, int segments = 10, const glm::vec4& colour = glm::vec4(1.0f));

// A flat quad in the xz plane facing +y.
Mesh Plane(float width, float depth, const glm::vec4& colour = glm::vec4(1.0f));

// A flat disc in the xz plane facing +y, of `radius`, whose vertex alpha falls smoothly from 1
// at the centre to 0 at the rim: a soft blob (a shadow) under a transparent or overlay material.
Mesh SoftDisc(float radius = 0.5f, int segments = 24);

// A flat ground in the xz plane (facing +y, at y = 0) of `width` × `depth` centred on the origin,
// with a circular opening of `holeRadius` around `holeCentre` (x, z).
//
// Layout, which the hole's ground relies on:
//   [0, segments)                 the rim of the opening, vertex i at angle 2πi/segments (from +x
//                                 towards +z);
//   then `collarRings` rings      circles at holeRadius + collarWidth·k/collarRings, same angles;
//   then `rings` rings            each a blend from the outer collar circle (or the rim) to the
//                                 rectangle's border, the last one on the border itself;
//   then the rectangle's four corners.
// Only the rim lies within `holeRadius` of the centre; the collar lies within holeRadius +
// collarWidth. Code that rewrites "the vertices within a distance" every frame moves the rim
// (and, with a distance just past the collar, the whole collar with it) and stretches the band
// of triangles outside what it moves. A collar lets the opening travel further before those
// bands fold over: the opening can move about as far as the band outside the moved vertices is
// wide.
struct GroundWithHoleSettings {
    float width = 20.0f;
    float depth = 20.0f;
    glm::vec2 holeCentre{0.0f};  // x, z; the opening and its collar must lie inside, clear of the border
    float holeRadius = 1.0f;
    int segments = 32;           // vertices around the opening (at least 3)
    int collarRings = 0;         // circular rings around the rim (0: none)
    float collarWidth = 0.0f;    // metres from the rim to the outer collar ring (> 0 with rings)
    int rings = 3;               // rings from the collar (or rim) to the border (at least 1)
    glm::vec4 colour{1.0f};
};
Mesh GroundWithHole(const GroundWithHoleSettings& settings);

}  // namespace engine::meshes
