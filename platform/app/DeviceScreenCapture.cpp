#include "platform/app/DeviceScreenCapture.h"

#include "platform/render/GraphicsDevice.h"

namespace engine {

glm::ivec2 DeviceScreenCapture::ScreenSize() const { return device_.drawableSize(); }

bool DeviceScreenCapture::Capture(const std::string& path, std::string* error) {
    if (inFrame_) {
        queue_.push_back(path);
        return true;
    }
    return WriteNow(path, error);
}

bool DeviceScreenCapture::WriteNow(const std::string& path, std::string* error) {
    PixelBuffer pixels = device_.ReadPixels();
    return WriteBottomUpRgbaPng(path, pixels.width, pixels.height, pixels.rgba, error);
}

std::vector<std::string> DeviceScreenCapture::WriteQueued() {
    std::vector<std::string> failures;
    std::vector<std::string> paths;
    paths.swap(queue_);
    if (paths.empty()) return failures;
    // One read-back serves every capture of the frame.
    PixelBuffer pixels = device_.ReadPixels();
    for (const std::string& path : paths) {
        std::string error;
        if (!WriteBottomUpRgbaPng(path, pixels.width, pixels.height, pixels.rgba, &error)) failures.push_back(error);
    }
    return failures;
}

}  // namespace engine
