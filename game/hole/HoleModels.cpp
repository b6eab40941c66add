/*
 * Builds the hole's geometry in code, plus a template for a particle burst. The three mesh
 * functions fill a vertex list and an index list and move both into an engine::Mesh, so they keep
 * no state between calls. Rim points come from the cosine and sine of evenly spaced angles, going
 * from +x towards +z. The ground leaves its winding to UpTriangle, which tests each triangle,
 * while the pit and the ring rely on a fixed index order that suits that direction.
 */
#include "game/hole/HoleModels.h"

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/ParticleSystem.h"

namespace {

// Appends a triangle facing up (counter-clockwise seen from above).
void UpTriangle(const std::vector<engine::Vertex>& v, std::vector<uint32_t>& idx, uint32_t a, uint32_t b, uint32_t c) {
    // The sign of the y part of the cross product (q - p) x (r - p) tells which way the triangle
    // faces. For p (0, 0), q (0, 1), r (1, 0) in (x, z) it is 1 * 1 - 0 * 0 = 1 and the order
    // stays; with q and r swapped it is -1, so b and c trade places.
    const glm::vec3 &p = v[a].position, &q = v[b].position, &r = v[c].position;
    const float up = (q.z - p.z) * (r.x - p.x) - (q.x - p.x) * (r.z - p.z);
    if (up >= 0.0f) idx.insert(idx.end(), {a, b, c});
    else idx.insert(idx.end(), {a, c, b});
}

}  // namespace

engine::Mesh HoleGroundMesh(float width, float depth, glm::vec2 centre, float radius, int segments,
                            const glm::vec4& colour) {
    if (segments < 8 || segments % 4 != 0) throw std::invalid_argument("HoleGroundMesh: segments must be a multiple of 4, at least 8");
    // Written as a negated test so that a NaN size, which fails every comparison, is refused too.
    if (!(width > 0.0f && depth > 0.0f && radius > 0.0f)) throw std::invalid_argument("HoleGroundMesh: sizes must be > 0");
    // An opening that only touches an edge is refused as well: width 10, centre.x 3 and radius 2
    // give 5 >= 5.
    if (std::abs(centre.x) + radius >= 0.5f * width || std::abs(centre.y) + radius >= 0.5f * depth)
        throw std::invalid_argument("HoleGroundMesh: the opening must lie inside the floor");
    std::vector<engine::Vertex> v;
    std::vector<uint32_t> idx;
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    for (int i = 0; i < segments; ++i) {
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
        v.push_back({glm::vec3(centre.x + radius * std::cos(a), 0.0f, centre.y + radius * std::sin(a)), up, colour});
    }
    const float hx = 0.5f * width, hz = 0.5f * depth;
    // Corner q is the one of quarter q: (+x +z), (-x +z), (-x -z), (+x -z).
    const glm::vec2 corners[4] = {{hx, hz}, {-hx, hz}, {-hx, -hz}, {hx, -hz}};
    const uint32_t first = static_cast<uint32_t>(segments);
    for (const glm::vec2& c : corners) v.push_back({glm::vec3(c.x, 0.0f, c.y), up, colour});
    const int quarter = segments / 4;
    const uint32_t n = static_cast<uint32_t>(segments);
    // Integer division picks the corner: with 8 segments quarter is 2, so edges 0 and 1 go to
    // corner 0 and edges 2 and 3 to corner 1. The modulo joins the last edge back to vertex 0.
    // Together with the four side triangles below that makes 12 triangles.
    for (uint32_t i = 0; i < n; ++i) UpTriangle(v, idx, i, (i + 1) % n, first + i / static_cast<uint32_t>(quarter));
    // The side between corners q-1 and q faces rim vertex q * quarter (angle 90q degrees).
    for (uint32_t q = 0; q < 4; ++q)
        UpTriangle(v, idx, q * static_cast<uint32_t>(quarter), first + (q + 3) % 4, first + q);
    return engine::Mesh(std::move(v), std::move(idx), "HoleGround");
}

engine::Mesh PitMesh(float depth, int segments, const glm::vec4& colour) {
    std::vector<engine::Vertex> v;
    std::vector<uint32_t> idx;
    const glm::vec4 bottom(0.0f, 0.0f, 0.0f, 1.0f);
    // Runs one step past the last segment, so the seam at angle 0 has two vertex pairs and the
    // indices below need no wrap-around. The normals point towards the axis because the wall is
    // seen from inside.
    for (int i = 0; i <= segments; ++i) {
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
        const glm::vec3 out(std::cos(a), 0.0f, std::sin(a));
        v.push_back({out, -out, colour});
        v.push_back({out + glm::vec3(0.0f, -depth, 0.0f), -out, bottom});
    }
    for (int i = 0; i < segments; ++i) {
        const uint32_t top = static_cast<uint32_t>(2 * i), low = top + 1, nextTop = top + 2, nextLow = top + 3;
        // Wound to face the inside of the tube.
        idx.insert(idx.end(), {top, low, nextTop, nextTop, low, nextLow});
    }
    // The floor gets its own vertices: it meets the wall's lower edge but needs normals that point
    // up. With 4 segments the wall takes 10 vertices, so the centre is index 10.
    const uint32_t centre = static_cast<uint32_t>(v.size());
    v.push_back({glm::vec3(0.0f, -depth, 0.0f), glm::vec3(0.0f, 1.0f, 0.0f), bottom});
    for (int i = 0; i < segments; ++i) {
        const uint32_t a = static_cast<uint32_t>(v.size());
        const float a0 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i + 1) / static_cast<float>(segments);
        v.push_back({glm::vec3(std::cos(a0), -depth, std::sin(a0)), glm::vec3(0.0f, 1.0f, 0.0f), bottom});
        v.push_back({glm::vec3(std::cos(a1), -depth, std::sin(a1)), glm::vec3(0.0f, 1.0f, 0.0f), bottom});
        // The later angle comes before the earlier one, which makes the triangle face up.
        idx.insert(idx.end(), {centre, a + 1, a});
    }
    return engine::Mesh(std::move(v), std::move(idx), "HolePit");
}

engine::Mesh RingMesh(float inner, float outer, int segments, const glm::vec4& colour) {
    std::vector<engine::Vertex> v;
    std::vector<uint32_t> idx;
    // Only alpha differs between the two edges, so the ring fades out from the inner edge to the
    // outer one.
    glm::vec4 faded = colour;
    faded.a = 0.0f;
    for (int i = 0; i <= segments; ++i) {
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
        const glm::vec3 d(std::cos(a), 0.0f, std::sin(a));
        v.push_back({d * inner, glm::vec3(0.0f, 1.0f, 0.0f), colour});
        v.push_back({d * outer, glm::vec3(0.0f, 1.0f, 0.0f), faded});
    }
    for (int i = 0; i < segments; ++i) {
        const uint32_t in = static_cast<uint32_t>(2 * i), out = in + 1, nextIn = in + 2, nextOut = in + 3;
        idx.insert(idx.end(), {in, nextIn, out, nextIn, nextOut, out});
    }
    return engine::Mesh(std::move(v), std::move(idx), "HoleRing");
}

engine::Prefab LandingBurstPrefab(const glm::vec4& colour) {
    // The colour is captured by value, because the builder can run after the caller's argument is
    // gone.
    return engine::Prefab("LandingBurst", [colour](engine::Scene& s) -> engine::GameObject& {
        engine::GameObject& o = s.CreateObject("LandingBurst");
        engine::ParticleSystem& fx = o.AddComponent<engine::ParticleSystem>();
        fx.startColour = colour;
        fx.startSize = 0.22f;
        fx.endSizeFactor = 0.1f;
        fx.startSpeed = 6.0f;
        fx.speedJitter = 0.4f;
        fx.lifetime = 0.6f;
        fx.spread = 70.0f;
        fx.burstOnPlay = 14;
        fx.playOnAwake = true;
        fx.destroyWhenDone = true;
        fx.lit = true;
        return o;
    });
}
