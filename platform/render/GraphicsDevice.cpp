/*
 * Opens an SDL window with an OpenGL context and hands it out as a single owning object, or
 * reports why it could not. Create works in a fixed order: start SDL video, set the context
 * attributes, open window and context, make the context current, check its version. From the
 * moment the device object exists, each early return leaves the clean-up to its destructor, which
 * copes with a half-built device. Afterwards a frame is rendered, optionally read back with
 * ReadPixels, then presented by Swap, which in headless mode also limits how far the GL may lag
 * behind.
 */
#include "platform/render/GraphicsDevice.h"

#include <SDL.h>
#include "platform/gl/GlApi.h"

#include <cstdlib>
#include <cstring>

#include "platform/core/PlatformTraits.h"

namespace engine {

namespace {

// Callers that passed no error string still get the null result, just without the reason.
void Fail(std::string* error, const std::string& message) {
    if (error) *error = message;
}

// A variable that is set but empty counts as no display, hence the test of the first character as
// well as the pointer.
bool HasDisplay() {
    if (platform::kIsWeb) return true;  // the page's canvas
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

}  // namespace

// Nothing is range-checked: x must lie in 0..width-1 and y in 0..height-1. With width 540, pixel
// (2, 1) starts at byte (1 * 540 + 2) * 4 = 2168.
glm::u8vec4 PixelBuffer::At(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

// Copies whole rows into mirrored places: with height 960, row 0 lands at row 959 and row 959 at
// row 0. The buffer itself stays as it was.
std::vector<uint8_t> PixelBuffer::TopDownRows() const {
    std::vector<uint8_t> out(rgba.size());
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(out.data() + static_cast<size_t>(height - 1 - y) * row, rgba.data() + static_cast<size_t>(y) * row, row);
    return out;
}

std::unique_ptr<GraphicsDevice> GraphicsDevice::Create(const GraphicsSettings& settings, std::string* error) {
    if (settings.width <= 0 || settings.height <= 0) {
        Fail(error, "graphics: the window size must be positive (got " + std::to_string(settings.width) + " x " +
                        std::to_string(settings.height) + ")");
        return nullptr;
    }
    // Headless without a display: SDL's offscreen driver renders through EGL. A driver chosen
    // by the caller (SDL_VIDEODRIVER) always wins.
    if (settings.mode == WindowMode::Headless && !std::getenv("SDL_VIDEODRIVER") && !HasDisplay())
        setenv("SDL_VIDEODRIVER", "offscreen", 0);

    // A failure here returns before the device exists, so its destructor does not stop a subsystem
    // that never started.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Fail(error, std::string("graphics: SDL video could not start: ") + SDL_GetError());
        return nullptr;
    }
    auto device = std::unique_ptr<GraphicsDevice>(new GraphicsDevice());
    device->mode_ = settings.mode;

    // Attributes are global to SDL and persist between calls, so values from an earlier attempt
    // are cleared first. They must all be set before the window is created, since SDL chooses the
    // pixel format then.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
#ifdef __EMSCRIPTEN__
    // The browser's WebGL 2 is OpenGL ES 3.0.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, settings.depthBits);
    // Multisampling only where a player looks: offscreen frames stay exact and cheap.
    const bool multisample = settings.msaaSamples > 0 && settings.mode == WindowMode::Visible;
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, multisample ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, multisample ? settings.msaaSamples : 0);

    Uint32 flags = SDL_WINDOW_OPENGL;
    flags |= settings.mode == WindowMode::Visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    if (settings.resizable && settings.mode == WindowMode::Visible) flags |= SDL_WINDOW_RESIZABLE;
    if (settings.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    // When the window fails, the context is not tried and stays null, so a null context_ stands
    // for either failure in the retry test below.
    auto open = [&] {
        device->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                           settings.width, settings.height, flags);
        if (device->window_) device->context_ = SDL_GL_CreateContext(device->window_);
    };
    open();
    if (multisample && !device->context_) {
        // A context that offers no multisampling: the same window without it, silently.
        if (device->window_) SDL_DestroyWindow(device->window_);
        device->window_ = nullptr;
        // Without these two resets the second attempt would ask for the same multisampled format
        // again.
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
        open();
    }
    if (!device->window_) {
        Fail(error, std::string("graphics: no window with an OpenGL 3.3 core context (SDL driver '") +
                        (SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "none") + "'): " + SDL_GetError());
        return nullptr;  // the destructor stops SDL video
    }
    if (!device->context_) {
        Fail(error, std::string("graphics: no OpenGL 3.3 core context (SDL driver '") + SDL_GetCurrentVideoDriver() +
                        "'): " + SDL_GetError());
        return nullptr;
    }
    SDL_GL_MakeCurrent(device->window_, static_cast<SDL_GLContext>(device->context_));
#ifndef __EMSCRIPTEN__
    // libepoxy reports major * 10 + minor for the current context, so 3.3 is 33 and a result of 31
    // is printed as 3.1. The context must therefore be made current first.
    if (epoxy_gl_version() < 33) {
        Fail(error, "graphics: the OpenGL context is version " + std::to_string(epoxy_gl_version() / 10) + "." +
                        std::to_string(epoxy_gl_version() % 10) + ", 3.3 is needed");
        return nullptr;
    }
#endif
    // Hidden and headless windows must never wait for a display that is not there.
    SDL_GL_SetSwapInterval(settings.mode == WindowMode::Visible && settings.vsync ? 1 : 0);
    return device;
}

GraphicsDevice::~GraphicsDevice() {
    // The fence belongs to the context and the context was made for the window, so they are
    // released in that order.
    if (frameFence_) glDeleteSync(static_cast<GLsync>(frameFence_));
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// On a high-DPI screen with scale 2, a 540 x 960 window has a 1080 x 1920 drawable.
glm::ivec2 GraphicsDevice::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

glm::ivec2 GraphicsDevice::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

std::string GraphicsDevice::videoDriver() const {
    const char* name = SDL_GetCurrentVideoDriver();
    return name ? name : "";
}

std::string GraphicsDevice::rendererName() const {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return std::string(renderer ? renderer : "?") + " / " + (version ? version : "?");
}

void GraphicsDevice::MakeCurrent() { SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)); }

void GraphicsDevice::Swap() {
    SDL_GL_SwapWindow(window_);
    // Offscreen, the swap does not wait for the GL: left alone, the software rasteriser falls
    // behind, its queued frames grow into gigabytes, and some later frame pays for them all. So
    // the frame before this one must be drawn by now: at most one frame waits in the GL while the
    // next one is prepared.
    if (mode_ != WindowMode::Headless) return;
    // The first headless swap finds no fence and waits for nothing. The second waits for the fence
    // of the first, deletes it and leaves its own.
    if (frameFence_) {
        // The flush bit submits the fence if it is still queued; without it, a wait with no time
        // limit might never end.
        glClientWaitSync(static_cast<GLsync>(frameFence_), GL_SYNC_FLUSH_COMMANDS_BIT, GL_TIMEOUT_IGNORED);
        glDeleteSync(static_cast<GLsync>(frameFence_));
    }
    frameFence_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

PixelBuffer GraphicsDevice::ReadPixels() const {
    PixelBuffer out;
    const glm::ivec2 size = drawableSize();
    out.width = size.x;
    out.height = size.y;
    out.rgba.resize(static_cast<size_t>(size.x) * size.y * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // Rows must be packed tightly to fit the buffer: an alignment of 8 would pad a 541-pixel row
    // from 2164 to 2168 bytes and write past the end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    return out;
}

}  // namespace engine
