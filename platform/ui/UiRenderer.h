#pragma once
// Draws a scene's canvases over the frame already in the framebuffer (the 3D pass), with GL 3.3
// core and its own small shader: one upload and one draw call per frame for the whole UI.
//
//   ui::UiRenderer ui;      // after the GL context exists
//   ui.Load();
//   ... each frame, after the 3D pass: ui.Render(scene, device.drawableSize());
//
// Layout follows Screen (set it to the drawable size); the result is mapped onto `viewport`.
// Shapes get smooth edges from their signed distance, text from the SDF atlas, at any scale.
// Render leaves depth testing, culling and blending as it found them.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>

#include "platform/gl/ShaderProgram.h"
#include "platform/ui/FontTexture.h"
#include "platform/ui/UiDrawList.h"

namespace engine {
class Scene;
}

namespace engine::ui {

class UiRenderer {
public:
    UiRenderer() = default;
    ~UiRenderer() { Unload(); }
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Compiles the shader, creates the buffers and uploads the regular font's atlas (the bold one
    // follows on first use). Needs a current GL 3.3 core context. Throws std::runtime_error with
    // the GL log when the shader does not build.
    void Load();
    // Frees the GL objects; needs the context still current. The CPU font atlases stay.
    void Unload();
    bool IsValid() const { return program_.IsValid(); }

    // Draws every active canvas of `scene`. Does nothing for a scene without UI.
    void Render(const Scene& scene, glm::ivec2 viewport);
    void Render(const UiDrawList& list, glm::ivec2 viewport);

    // What the last Render drew: draw calls (0 or 1) and quads.
    int lastDrawCalls() const { return lastDrawCalls_; }
    size_t lastQuads() const { return lastQuads_; }

private:
    gl::ShaderProgram program_;
    uint32_t vao_ = 0, vbo_ = 0, ebo_ = 0;
    int uScreen_ = -1, uFontRegular_ = -1, uFontBold_ = -1;
    FontTexture regular_, bold_;
    UiDrawList list_;
    size_t vboBytes_ = 0, eboBytes_ = 0;
    int lastDrawCalls_ = 0;
    size_t lastQuads_ = 0;
};

}  // namespace engine::ui
