/*
 * Saves the drawn frame as PNG, at once or, during a frame, by queueing the path until WriteQueued
 * reads the pixels back.
 */
#include "platform/app/DeviceScreenCapture.h"

#include "platform/render/GraphicsDevice.h"

namespace engine {

bool DeviceScreenCapture::SavePng(const std::string& path, std::string* error) {
    if (path.empty()) {
        if (error) *error = "screen capture needs a file path";
        return false;
    }
    if (inFrame_) {
        // True means only accepted here; a failed write shows up later in WriteQueued's result.
        queue_.push_back(path);
        return true;
    }
    PixelBuffer pixels = device_.ReadPixels();
    return ui::WritePngRgba(path, pixels.width, pixels.height, pixels.TopDownRows(), error);
}

std::vector<std::string> DeviceScreenCapture::WriteQueued() {
    std::vector<std::string> failures;
    std::vector<std::string> paths;
    // Emptying the queue first means a failed path is reported once and not tried again.
    paths.swap(queue_);
    if (paths.empty()) return failures;
    PixelBuffer pixels = device_.ReadPixels();
    const std::vector<uint8_t> rows = pixels.TopDownRows();
    for (const std::string& path : paths) {
        std::string error;
        if (!ui::WritePngRgba(path, pixels.width, pixels.height, rows, &error)) failures.push_back(error);
    }
    return failures;
}

}  // namespace engine
