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

}  // namespace engine::meshes
