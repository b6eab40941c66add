#pragma once
// The screen capture of a rendering run (ui::ScreenCapture over the GL device): reads the drawn
// frame back and writes it as PNG at the drawable's size.
//
// A capture asked for while a frame is being computed (a component's Update, a button click)
// is accepted, queued and written by WriteQueued once that frame is drawn, before it is
// presented; one asked for between frames (the application's screenshot hook, which runs after
// the frame is drawn) is written at once.
#include <string>
#include <vector>

#include "platform/ui/ScreenCapture.h"

namespace engine {

class GraphicsDevice;

class DeviceScreenCapture : public ui::ScreenCapture {
public:
    explicit DeviceScreenCapture(GraphicsDevice& device) : device_(device) {}

    bool SavePng(const std::string& path, std::string* error) override;

    // The application brackets every Engine::Step with these: inside a frame captures queue.
    void BeginFrame() { inFrame_ = true; }
    void EndFrame() { inFrame_ = false; }
    // Writes the captures queued during the frame that was just drawn, in the order asked
    // (one read-back for all); returns the one-line reasons of those that failed.
    std::vector<std::string> WriteQueued();
    size_t queued() const { return queue_.size(); }

private:
    GraphicsDevice& device_;
    std::vector<std::string> queue_;
    bool inFrame_ = false;
};

}  // namespace engine
