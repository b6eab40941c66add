#pragma once
// GLSL 330 core sources of the 3D pass.
namespace engine::gl::shaders {

// Instanced meshes and particles: vertex colour × instance tint (desaturated by the material)
// × material colour, a directional light with ambient (lit materials), emissive, linear fog on
// view depth; a material's round window in the ground plane discards what lies inside it.
inline constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColour;
layout(location = 3) in mat4 aModel;
layout(location = 7) in vec4 aTint;
uniform mat4 uView;
uniform mat4 uProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColour;
out float vDepth;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vec4 eye = uView * world;
    vWorld = world.xyz;
    // The cofactor matrix is the inverse transpose times the determinant: it carries normals
    // correctly under non-uniform scale for three cross products (the length is normalised
    // away later; the determinant's sign keeps mirrored objects facing out).
    mat3 m = mat3(aModel);
    mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    vNormal = cofactor * aNormal * sign(dot(m[0], cross(m[1], m[2])));
    vColour = aColour * aTint;
    vDepth = -eye.z;
    gl_Position = uProjection * eye;
}
)";

// The fragment shader comes in two builds: without the round window, and with it (ROUND_WINDOW
// defined after the version line). Only materials with a window use the second: a shader that
// may discard loses the early depth test on most GPUs.
inline constexpr const char* kMeshFragmentVersion = "#version 330 core\n";
inline constexpr const char* kRoundWindow = "#define ROUND_WINDOW\n";
inline constexpr const char* kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColour;
in float vDepth;
uniform vec4 uColour;
uniform vec3 uEmissive;
uniform int uLit;
uniform int uFlat;
uniform int uTransparent;
uniform float uSaturation;
#ifdef ROUND_WINDOW
uniform vec3 uWindow;  // x, z of the centre and the radius
#endif
uniform vec3 uToLight;
uniform vec3 uLightColour;
uniform vec3 uAmbient;
uniform int uFog;
uniform vec3 uFogColour;
uniform float uFogStart;
uniform float uFogEnd;
out vec4 fragColour;
void main() {
#ifdef ROUND_WINDOW
    if (distance(vWorld.xz, uWindow.xy) < uWindow.z) discard;
#endif
    vec4 own = vColour;
    own.rgb = mix(vec3(dot(own.rgb, vec3(0.299, 0.587, 0.114))), own.rgb, uSaturation);
    vec4 base = own * uColour;
    vec3 rgb = base.rgb;
    if (uLit == 1) {
        vec3 n = uFlat == 1 ? normalize(cross(dFdx(vWorld), dFdy(vWorld)))
                            : normalize(gl_FrontFacing ? vNormal : -vNormal);
        float diffuse = max(dot(n, uToLight), 0.0);
        rgb = base.rgb * (uAmbient + uLightColour * diffuse);
    }
    rgb += uEmissive;
    if (uFog == 1) {
        float visible = clamp((uFogEnd - vDepth) / (uFogEnd - uFogStart), 0.0, 1.0);
        rgb = mix(uFogColour, rgb, visible);
    }
    fragColour = vec4(rgb, uTransparent == 1 ? base.a : 1.0);
}
)";

// World-space text from the SDF atlas: pre-transformed vertices, per-vertex fill and outline.
inline constexpr const char* kTextVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec4 aOutline;
layout(location = 4) in float aOutlineWidth;
uniform mat4 uView;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColour;
out vec4 vOutline;
out float vOutlineWidth;
out float vDepth;
void main() {
    vec4 eye = uView * vec4(aPosition, 1.0);
    vUv = aUv;
    vColour = aColour;
    vOutline = aOutline;
    vOutlineWidth = aOutlineWidth;
    vDepth = -eye.z;
    gl_Position = uProjection * eye;
}
)";

inline constexpr const char* kTextFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColour;
in vec4 vOutline;
in float vOutlineWidth;
in float vDepth;
uniform sampler2D uAtlas;
uniform int uFog;
uniform vec3 uFogColour;
uniform float uFogStart;
uniform float uFogEnd;
out vec4 fragColour;
void main() {
    float d = texture(uAtlas, vUv).r;
    float w = max(fwidth(d) * 0.75, 0.004);
    float fill = smoothstep(0.5 - w, 0.5 + w, d);
    vec4 c = vec4(vColour.rgb, vColour.a * fill);
    if (vOutline.a > 0.0) {
        float edge = 0.5 - 0.5 * vOutlineWidth;
        float outline = smoothstep(edge - w, edge + w, d);
        c = vec4(mix(vOutline.rgb, vColour.rgb, fill), mix(vOutline.a * outline, vColour.a, fill));
    }
    if (c.a <= 0.003) discard;
    if (uFog == 1) {
        float visible = clamp((uFogEnd - vDepth) / (uFogEnd - uFogStart), 0.0, 1.0);
        c.rgb = mix(uFogColour, c.rgb, visible);
    }
    fragColour = c;
}
)";

}  // namespace engine::gl::shaders
