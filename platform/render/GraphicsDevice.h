#pragma once
// The window and its OpenGL 3.3 core context (SDL2 window, GL loaded through libepoxy).
//
// Modes:
// - Visible: a resizable, high-DPI aware window (the drawable may be larger than the window in
//   pixels: use drawableSize() for rendering and screen maths).
// - Hidden: the same window, never shown (renders into its back buffer; ReadPixels works).
// - Headless: no display needed. When no display is available (no $DISPLAY / $WAYLAND_DISPLAY)
//   and SDL_VIDEODRIVER is not set, SDL's "offscreen" driver (EGL, Mesa's software renderer)
//   is chosen before SDL starts; under xvfb-run the X11 driver is used with a hidden window.
//
// Create() returns nullptr and fills `error` with a one-line reason when no GL 3.3 context can
// be had; the app then runs with the null renderer. One device at a time per process is the
// supported use; SDL's video subsystem is started by Create and stopped by the destructor.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace engine {

enum class WindowMode { Visible, Hidden, Headless };

struct GraphicsSettings {
    WindowMode mode = WindowMode::Visible;
    int width = 540;    // window size in screen coordinates (portrait by default)
    int height = 960;
    std::string title = "Sinkhole";
    bool vsync = true;  // Visible only; hidden and headless never wait for the display
    bool highDpi = true;
    bool resizable = true;
    int depthBits = 24;
    // Multisampling of a Visible window, where the context offers it (otherwise the window comes
    // up without, silently); hidden and headless frames are never multisampled. 0: none.
    int msaaSamples = 4;
};

// Pixels read back from the framebuffer: RGBA8 rows from the BOTTOM row up (GL's order); flip
// the rows before writing an image file.
struct PixelBuffer {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4
    // The pixel at (x, y), y counted from the bottom.
    glm::u8vec4 At(int x, int y) const;
    // The rows reordered top to bottom (for PNG writers).
    std::vector<uint8_t> TopDownRows() const;
};

class GraphicsDevice {
public:
    static std::unique_ptr<GraphicsDevice> Create(const GraphicsSettings& settings, std::string* error = nullptr);
    ~GraphicsDevice();
    GraphicsDevice(const GraphicsDevice&) = delete;
    GraphicsDevice& operator=(const GraphicsDevice&) = delete;

    SDL_Window* window() const { return window_; }
    WindowMode mode() const { return mode_; }
    // Size of the GL drawable in pixels (what RenderFrame and ReadPixels use).
    glm::ivec2 drawableSize() const;
    // Size of the window in screen coordinates (what SDL mouse events report).
    glm::ivec2 windowSize() const;
    // Which SDL video driver runs ("x11", "wayland", "offscreen").
    std::string videoDriver() const;
    // GL_RENDERER / GL_VERSION strings, for logs.
    std::string rendererName() const;

    // Makes the context current on the calling thread (Create leaves it current).
    void MakeCurrent();
    // Shows the frame. Headless, it then waits until the GL has drawn it (glFinish), so the
    // frames queued in a software rasteriser never pile up.
    void Swap();
    // Reads the whole drawable after rendering, before Swap.
    PixelBuffer ReadPixels() const;

private:
    GraphicsDevice() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    WindowMode mode_ = WindowMode::Visible;
    void* frameFence_ = nullptr;  // GLsync of the last headless frame
};

}  // namespace engine
