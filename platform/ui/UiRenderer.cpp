/*
 * Turns a scene's UI into one vertex and index upload and one indexed draw. The scene overload of
 * Render rebuilds the member draw list and passes it to the list overload, which does the GL work.
 * Load must come first, since both the program and the vertex layout it records are used by each
 * draw. The buffers and their remembered byte sizes live across frames, so storage is reallocated
 * only when a list outgrows it. A single fragment shader handles shapes and text, choosing by the
 * kind stored in each vertex.
 */
#include "platform/ui/UiRenderer.h"

#include "platform/gl/GlApi.h"

#include <cstddef>
#include <stdexcept>
#include <string>

#include "platform/core/Scene.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiSystem.h"

namespace engine::ui {
namespace {

// Maps screen pixels to clip space: with uScreen.x = 800, x = 600 becomes 600 / 800 * 2 - 1 = 0.5.
// The location numbers must match the attribute calls in Load. The flat outputs are per-quad
// values taken from one vertex, so the four vertices of a quad should carry the same ones.
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec2 aHalfSize;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aShape;
layout(location = 5) in vec4 aFill;
uniform vec2 uScreen;
out vec2 vLocal;
flat out vec2 vHalfSize;
out vec4 vColor;
flat out vec4 vShape;
flat out vec4 vFill;
void main() {
    vLocal = aLocal;
    vHalfSize = aHalfSize;
    vColor = aColor;
    vShape = aShape;
    vFill = aFill;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Mirrors Image::ShapeDistance and Image::FillCovers, with a one-pixel soft edge.
const char* kFragmentShader = R"(#version 330 core
in vec2 vLocal;
flat in vec2 vHalfSize;
in vec4 vColor;
flat in vec4 vShape;
flat in vec4 vFill;
uniform sampler2D uFontRegular;
uniform sampler2D uFontBold;
out vec4 fragColor;
const float PI = 3.14159265;

float shapeDistance(int kind, vec2 p, vec2 h, float r) {
    if (kind == 2) {
        float shortHalf = max(min(h.x, h.y), 1e-6);
        return (length(p / max(h, vec2(1e-6))) - 1.0) * shortHalf;
    }
    if (kind == 0) r = 0.0;
    vec2 q = abs(p) - h + vec2(r);
    return length(max(q, vec2(0.0))) + min(max(q.x, q.y), 0.0) - r;
}

void main() {
    int kind = int(vShape.x + 0.5);
    // Derivatives are taken outside any branch.
    float sdfRegular = texture(uFontRegular, vLocal).r;
    float sdfBold = texture(uFontBold, vLocal).r;
    float sdf = kind == 4 ? sdfBold : sdfRegular;
    float sdfWidth = max(fwidth(sdf), 1e-4);
    float dist = shapeDistance(kind, vLocal, vHalfSize, vShape.y);
    float distWidth = max(fwidth(dist), 1e-4);
    vec2 uv = vLocal / max(2.0 * vHalfSize, vec2(1e-6)) + 0.5;
    vec2 uvWidth = fwidth(uv);

    float coverage;
    if (kind >= 3) {
        coverage = clamp((sdf - vFill.z) / sdfWidth + 0.5, 0.0, 1.0);
    } else {
        coverage = clamp(0.5 - dist / distWidth, 0.0, 1.0);
        int method = int(vShape.z + 0.5);
        float amount = vShape.w;
        if (method == 1) {
            float t = vFill.x > 0.5 ? 1.0 - uv.x : uv.x;
            coverage *= clamp((amount - t) / max(uvWidth.x, 1e-5) + 0.5, 0.0, 1.0);
        } else if (method == 2) {
            vec2 c = uv - 0.5;
            float angle = atan(c.x, c.y);  // clockwise from the top
            float sweep = vFill.x > 0.5 ? angle - vFill.y : vFill.y - angle;
            float t = fract(sweep / (2.0 * PI) + 1.0);
            float tWidth = length(uvWidth) / (2.0 * PI * max(length(c), 1e-4));
            coverage *= clamp((amount - t) / max(tWidth, 1e-5) + 0.5, 0.0, 1.0);
        }
    }
    if (coverage <= 0.0) discard;
    fragColor = vec4(vColor.rgb, vColor.a * coverage);
}
)";

}  // namespace

// Starts with Unload so that loading again replaces the old GL objects instead of leaking them.
void UiRenderer::Load() {
    Unload();
    program_.Load("UiRenderer", kVertexShader, kFragmentShader);
    uScreen_ = program_.Location("uScreen");
    uFontRegular_ = program_.Location("uFontRegular");
    uFontBold_ = program_.Location("uFontBold");

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    const GLsizei stride = sizeof(UiVertex);
    // The offset is passed as a pointer because GL reads that argument as a byte position in the
    // bound array buffer, so vbo_ has to be bound before these calls.
    auto attribute = [&](GLuint index, GLint size, size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
    };
    attribute(0, 2, offsetof(UiVertex, position));
    attribute(1, 2, offsetof(UiVertex, local));
    attribute(2, 2, offsetof(UiVertex, halfSize));
    attribute(3, 4, offsetof(UiVertex, color));
    attribute(4, 4, offsetof(UiVertex, shape));
    attribute(5, 4, offsetof(UiVertex, fill));
    glBindVertexArray(0);
    // The new buffers have no storage yet; zero sizes make the first non-empty draw allocate it.
    vboBytes_ = eboBytes_ = 0;

    regular_.Load(Font::Default(FontWeight::Regular).atlas());
}

// Zeroing the ids makes a second call harmless, which matters because both Load and the destructor
// call this.
void UiRenderer::Unload() {
    regular_.Unload();
    bold_.Unload();
    if (ebo_) glDeleteBuffers(1, &ebo_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    program_.Unload();
    vao_ = vbo_ = ebo_ = 0;
}

// The counters are cleared before the lookup, so a scene without UI reports zero rather than the
// previous frame's numbers.
void UiRenderer::Render(const Scene& scene, glm::ivec2 viewport) {
    lastDrawCalls_ = 0;
    lastQuads_ = 0;
    const UiSystem* ui = scene.FindSystem<UiSystem>();
    if (!ui) return;
    BuildUiDrawList(*ui, list_);
    Render(list_, viewport);
}

void UiRenderer::Render(const UiDrawList& list, glm::ivec2 viewport) {
    lastDrawCalls_ = 0;
    lastQuads_ = list.quadCount();
    // Checked before the empty-list return, so a missing Load shows up even when there is nothing
    // to draw.
    if (!program_.IsValid()) throw std::runtime_error("UiRenderer::Render before Load");
    if (list.indices.empty() || viewport.x <= 0 || viewport.y <= 0) return;
    // Uploaded once, on the first list with bold text, then kept until Unload.
    if (list.usesBoldFont && !bold_.IsValid()) bold_.Load(Font::Default(FontWeight::Bold).atlas());

    // The state changed below is read first so it can be put back after the draw.
    const GLboolean depthWas = glIsEnabled(GL_DEPTH_TEST);
    const GLboolean cullWas = glIsEnabled(GL_CULL_FACE);
    const GLboolean blendWas = glIsEnabled(GL_BLEND);
    GLint blendSrcRgb = 0, blendDstRgb = 0, blendSrcAlpha = 0, blendDstAlpha = 0;
    glGetIntegerv(GL_BLEND_SRC_RGB, &blendSrcRgb);
    glGetIntegerv(GL_BLEND_DST_RGB, &blendDstRgb);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &blendSrcAlpha);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &blendDstAlpha);
    GLboolean depthMask = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);

    // Quads overlap purely in index order, later ones on top, so depth must neither reject them
    // nor be written.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha uses a source factor of one so coverage accumulates correctly: 0.5 drawn over 0 stores
    // 0.5, where GL_SRC_ALPHA would store 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, viewport.x, viewport.y);

    program_.Use();
    // Layout is in Screen pixels; map it onto the viewport.
    const glm::vec2 screen(Screen::size());
    // Positions are divided by the Screen size, not the viewport: on a 1000 pixel wide Screen, x =
    // 500 lands in the middle of a viewport of any width.
    glUniform2f(uScreen_, screen.x, screen.y);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, regular_.handle());
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, bold_.IsValid() ? bold_.handle() : regular_.handle());
    glUniform1i(uFontRegular_, 0);
    glUniform1i(uFontBold_, 1);

    glBindVertexArray(vao_);
    // The vertex array remembers the element buffer but not the array buffer binding, so this one
    // is bound again for the uploads.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const size_t vbytes = list.vertices.size() * sizeof(UiVertex);
    const size_t ibytes = list.indices.size() * sizeof(uint32_t);
    // Growing to twice the need spares a reallocation for each added quad: if 10 quads outgrow the
    // buffer, it gets room for 20. It never shrinks.
    if (vbytes > vboBytes_) {
        vboBytes_ = vbytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboBytes_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), list.vertices.data());
    if (ibytes > eboBytes_) {
        eboBytes_ = ibytes * 2;
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(eboBytes_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), list.indices.data());
    // The null pointer means offset zero in the bound element buffer.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(list.indices.size()), GL_UNSIGNED_INT, nullptr);
    lastDrawCalls_ = 1;
    glBindVertexArray(0);
    glUseProgram(0);
    glActiveTexture(GL_TEXTURE0);

    // Depth testing and culling were switched off above and blending on, so each needs only the
    // opposite call, and only if it was different before.
    if (depthWas) glEnable(GL_DEPTH_TEST);
    if (cullWas) glEnable(GL_CULL_FACE);
    if (!blendWas) glDisable(GL_BLEND);
    // Restored even when blending was off, since the factors persist for whoever enables it next.
    glBlendFuncSeparate(blendSrcRgb, blendDstRgb, blendSrcAlpha, blendDstAlpha);
    glDepthMask(depthMask);
}

}  // namespace engine::ui
