#pragma once
// How a renderer's surface looks. Materials are shared by std::shared_ptr: renderers that share
// a mesh AND a material pointer are drawn together in one instanced draw call, so give objects
// that look alike the same material object rather than equal copies.
//
// The final colour is vertex colour × material colour (× the renderer's tint); lit materials
// take the scene's directional light and ambient, unlit ones show their colour as is. Emissive
// is added after lighting. Fog applies to both unless `receivesFog` is off.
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

    static std::shared_ptr<Material> Lit(const glm::vec4& colour, std::string name = {});
    static std::shared_ptr<Material> Unlit(const glm::vec4& colour, std::string name = {});
    static std::shared_ptr<Material> Transparent(const glm::vec4& colour, bool lit = true, std::string name = {});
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

}  // namespace engine
