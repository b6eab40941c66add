#pragma once
// Saving the drawn frame as a PNG: the seam between game code that wants a screenshot
// (UtilScript::TakeSS) and the app, which owns the GL device that can read the frame back.
//
// The app implements ScreenCapture over its device and installs it with SetSink while a
// drawn frame can be read (from the first drawn frame until the device closes). Without a
// sink (headless runs with no rendering, logic tests) a capture fails with a clear reason.
#include <cstdint>
#include <string>
#include <vector>

namespace engine::ui {

class ScreenCapture {
public:
    virtual ~ScreenCapture() = default;
    // Writes the frame most recently drawn, at the screen's own resolution, to `path` as a PNG,
    // overwriting a file of that name. The folder must exist. Returns false and sets `error`
    // to a one-line reason when it cannot. Runs on the main thread, after the frame is drawn
    // (the app may defer the write to that point; it still returns whether it was accepted).
    virtual bool SavePng(const std::string& path, std::string* error) = 0;

    // The installed capture, or nullptr. The app owns it and clears the slot before it dies.
    static ScreenCapture* Sink() { return sink_; }
    static void SetSink(ScreenCapture* sink) { sink_ = sink; }

private:
    static inline ScreenCapture* sink_ = nullptr;
};

// Writes 8-bit RGBA pixels, rows top to bottom, as a PNG. Returns false and sets `error` when
// the size does not match the pixels or the file cannot be written.
bool WritePngRgba(const std::string& path, int width, int height, const std::vector<uint8_t>& topDownRgba,
                  std::string* error);

}  // namespace engine::ui
