#pragma once
// The screen capture backend of a rendering run: reads the drawn frame back from the GL device
// and writes it as PNG. Captures asked for while the frame is being computed are queued and
// written by WriteQueued once the frame is drawn; captures asked for between frames (the
// screenshot hook) are written at once.
#include <string>
#include <vector>

#include "platform/app/ScreenCapture.h"

namespace engine {

class GraphicsDevice;

class DeviceScreenCapture : public ScreenCaptureBackend {
public:
    explicit DeviceScreenCapture(GraphicsDevice& device) : device_(device) {}

    glm::ivec2 ScreenSize() const override;
    bool Capture(const std::string& path, std::string* error) override;

    // The application brackets every Engine::Step with these: inside a frame captures queue.
    void BeginFrame() { inFrame_ = true; }
    void EndFrame() { inFrame_ = false; }
    // Writes the captures queued during the frame that was just drawn, in the order asked;
    // returns the one-line reasons of those that failed.
    std::vector<std::string> WriteQueued();
    size_t queued() const { return queue_.size(); }

private:
    bool WriteNow(const std::string& path, std::string* error);

    GraphicsDevice& device_;
    std::vector<std::string> queue_;
    bool inFrame_ = false;
};

}  // namespace engine
