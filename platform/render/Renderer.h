#pragma once
// Draws a scene's 3D content from its main camera. The app calls RenderFrame once per frame, in
// the engine's render step (after LateUpdate and teardown), then the UI draws on top.
//
// RenderFrame:
//   1. sets the main camera's viewport to the drawable size;
//   2. collects the enabled MeshRenderers, particle systems and 3D texts of active objects;
//   3. groups opaque renderers by (mesh, material) into instanced batches; sorts transparent
//      ones back to front (consecutive equal ones still share a draw call);
//   4. draws (GL renderer): clear to the camera's clear colour, opaque batches, particles,
//      transparent batches, 3D text. It leaves the drawable's framebuffer bound, depth test and
//      culling off, and blending on (colour SRC_ALPHA, ONE_MINUS_SRC_ALPHA; alpha ONE,
//      ONE_MINUS_SRC_ALPHA, so the framebuffer stays opaque for screenshots) for the 2D pass.
//      It sets every state it relies on at the start of the frame, whatever the 2D pass left.
// A scene without a main camera is cleared to black and nothing else is drawn.
//
// Two backends: the GL one (needs the GraphicsDevice's context current on this thread) and a
// null one that does steps 1-3 and counts what it would draw, for headless runs and tests.
#include <cstdint>
#include <memory>

namespace engine {

class Scene;
class GraphicsDevice;

struct FrameStats {
    int drawCalls = 0;      // glDraw* calls of the 3D pass
    int batches = 0;        // instanced groups (opaque + transparent + particle + text)
    int instances = 0;      // mesh instances and particles drawn
    int64_t triangles = 0;  // triangles submitted
    int textQuads = 0;      // glyph quads of 3D text
};

class Renderer {
public:
    virtual ~Renderer() = default;
    // Renders `scene` into a drawable of `drawableWidth` × `drawableHeight` pixels (both > 0,
    // else std::invalid_argument).
    virtual void RenderFrame(Scene& scene, int drawableWidth, int drawableHeight) = 0;
    // What the last RenderFrame drew (or would have drawn).
    const FrameStats& stats() const { return stats_; }
    virtual bool drawsPixels() const = 0;

protected:
    FrameStats stats_;
};

// The GL renderer for `device` (its context must be current); throws std::runtime_error with
// the GL/shader log when its shaders do not build.
std::unique_ptr<Renderer> CreateGlRenderer(GraphicsDevice& device);
// The null renderer: no GL at all.
std::unique_ptr<Renderer> CreateNullRenderer();

}  // namespace engine
