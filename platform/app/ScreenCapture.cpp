/*
 * Passes capture requests to the one installed backend and writes bottom-up pixels as a PNG.
 * CaptureScreenPng checks the path, then the backend, and hands on the backend's reason when it
 * fails. The global pointer does not own the backend, so it has to be reset to nullptr before the
 * backend is destroyed.
 */
#include "platform/app/ScreenCapture.h"

#include <stb_image_write.h>

namespace engine {
namespace {
ScreenCaptureBackend* g_backend = nullptr;
}

void SetScreenCaptureBackend(ScreenCaptureBackend* backend) { g_backend = backend; }
ScreenCaptureBackend* GetScreenCaptureBackend() { return g_backend; }

glm::ivec2 ScreenSize() { return g_backend ? g_backend->ScreenSize() : glm::ivec2(0); }

bool CaptureScreenPng(const std::string& path, int* width, int* height, std::string* error) {
    std::string reason;
    if (path.empty()) {
        reason = "screen capture needs a file path";
    } else if (!g_backend) {
        reason = path + ": no screen to capture (this run does not render; pass --screenshot-dir or run in a window)";
    } else if (g_backend->Capture(path, &reason)) {
        glm::ivec2 size = g_backend->ScreenSize();
        if (width) *width = size.x;
        if (height) *height = size.y;
        return true;
    }
    if (error) *error = reason;
    return false;
}

bool WriteBottomUpRgbaPng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                          std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = path + ": " + why;
        return false;
    };
    if (width <= 0 || height <= 0) return fail("cannot write an empty image");
    // For 2x3 pixels the stride is 8 bytes, the data must be 24 bytes and the last row starts at
    // byte 16. size_t keeps these products from overflowing int on a large image.
    const size_t stride = static_cast<size_t>(width) * 4;
    if (rgba.size() != stride * static_cast<size_t>(height))
        return fail("pixel data does not match " + std::to_string(width) + "x" + std::to_string(height));
    // Point the writer at the last row with a negative stride: it then walks the rows top-down
    // without a flipped copy (and without touching stb's global flip flag).
    const uint8_t* lastRow = rgba.data() + stride * static_cast<size_t>(height - 1);
    if (!stbi_write_png(path.c_str(), width, height, 4, lastRow, -static_cast<int>(stride)))
        return fail("cannot write the PNG file");
    return true;
}

}  // namespace engine
