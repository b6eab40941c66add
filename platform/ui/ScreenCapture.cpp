/*
 * Checks that a pixel buffer matches its stated size, then hands it to stb_image_write and turns a
 * failure into a one-line reason.
 */
#include "platform/ui/ScreenCapture.h"

#include <stb/stb_image_write.h>

#include <cerrno>
#include <cstring>

namespace engine::ui {

bool WritePngRgba(const std::string& path, int width, int height, const std::vector<uint8_t>& topDownRgba,
                  std::string* error) {
    auto fail = [&](std::string reason) {
        if (error) *error = std::move(reason);
        return false;
    };
    // Widening the width to size_t first keeps the product out of int range limits; a 2x3 image
    // needs exactly 24 bytes.
    if (width <= 0 || height <= 0 || topDownRgba.size() != static_cast<size_t>(width) * height * 4)
        return fail("png '" + path + "': " + std::to_string(width) + "x" + std::to_string(height) +
                    " does not match " + std::to_string(topDownRgba.size()) + " bytes of RGBA");
    // Cleared so an older error is not reported as this failure's reason.
    errno = 0;
    if (!stbi_write_png(path.c_str(), width, height, 4, topDownRgba.data(), width * 4))
        return fail("png '" + path + "': cannot write" + (errno ? std::string(": ") + std::strerror(errno) : ""));
    return true;
}

}  // namespace engine::ui
