#pragma once
// How a renderer's surface looks. Materials are shared by std::shared_ptr: renderers that share
// a mesh AND a material pointer are drawn together in one instanced draw call, so give objects
// that look alike the same material object rather than equal copies.
//
// The final colour is vertex colour × the renderer's tint, turned toward grey by `saturation`,
// × material colour; lit materials take the scene's directional light and ambient, unlit ones
// show their colour as is. Emissive is added after lighting. Fog applies to both unless
// `receivesFog` is off.
//
// Overlays are decals on the ground (blob shadows, road markings): blended like transparent
// surfaces but drawn right after the opaque ones, grouped like them rather than sorted, and
// without writing depth, so any number of them costs one draw call per mesh and material. A
// round window (`windowRadius` > 0) leaves out everything of the material whose world x, z lies
// within the radius of the window's centre: what lies on a ground with an opening in it.
#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace engine {

struct Material {
    std::string name;
    glm::vec4 colour{1.0f};         // RGBA, linear 0..1; alpha is used when `transparent`
    bool lit = true;
    bool transparent = false;       // alpha-blended, drawn after the opaque ones, back to front
    bool flatShading = false;       // one normal per triangle (faceted look) instead of the mesh normals
    glm::vec3 emissive{0.0f};       // added to the lit colour
    bool receivesFog = true;
    bool doubleSided = false;       // no back-face culling
    float saturation = 1.0f;        // 1 keeps the colours, 0 greys them (by luminance)
    bool overlay = false;           // a decal on the ground (see above)
    glm::vec2 windowCentre{0.0f};   // world x, z
    float windowRadius = 0.0f;      // metres; 0 or less: no window

    static std::shared_ptr<Material> Lit(const glm::vec4& colour, std::string name = {});
    static std::shared_ptr<Material> Unlit(const glm::vec4& colour, std::string name = {});
    static std::shared_ptr<Material> Transparent(const glm::vec4& colour, bool lit = true, std::string name = {});
    static std::shared_ptr<Material> Overlay(const glm::vec4& colour, std::string name = {});
};

inline std::shared_ptr<Material> Material::Lit(const glm::vec4& c, std::string n) {
    auto m = std::make_shared<Material>();
    m->name = std::move(n);
    m->colour = c;
    return m;
}

inline std::shared_ptr<Material> Material::Unlit(const glm::vec4& c, std::string n) {
    auto m = Lit(c, std::move(n));
    m->lit = false;
    return m;
}

inline std::shared_ptr<Material> Material::Transparent(const glm::vec4& c, bool lit, std::string n) {
    auto m = Lit(c, std::move(n));
    m->lit = lit;
    m->transparent = true;
    return m;
}

inline std::shared_ptr<Material> Material::Overlay(const glm::vec4& c, std::string n) {
    auto m = Lit(c, std::move(n));
    m->lit = false;
    m->overlay = true;
    return m;
}

}  // namespace engine
