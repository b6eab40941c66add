#pragma once
// Screen capture to PNG files, for screenshots taken by game code (UtilScript::TakeSS) and by
// the run's periodic screenshot hook.
//
// The running Application installs the backend that reads the drawn frame back from the GL
// device. A capture is always written after the frame is drawn and before it is presented:
// - called from ApplicationHooks::takeScreenshot (the frame is drawn), it is written at once;
// - called while the frame is still being computed (a component's Update, a button click),
//   it is queued and written right after this frame is drawn; a queued capture that then
//   fails prints one line to stderr.
// Without a backend (tests, or a headless run that does not render because no screenshot
// flag was given) CaptureScreenPng writes nothing and returns false with a one-line reason.
//
// All of this runs on the main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// What the running application provides; see Application.cpp.
class ScreenCaptureBackend {
public:
    virtual ~ScreenCaptureBackend() = default;
    // Size of the screen (the GL drawable) in pixels.
    virtual glm::ivec2 ScreenSize() const = 0;
    // Writes the screen to `path` now or after this frame is drawn (see above). False with
    // `error` set when it cannot.
    virtual bool Capture(const std::string& path, std::string* error) = 0;
};

// Installs the backend (nullptr removes it). The Application does this for its run.
void SetScreenCaptureBackend(ScreenCaptureBackend* backend);
ScreenCaptureBackend* GetScreenCaptureBackend();

// Screen size in pixels: the drawable while an application renders; {0, 0} without a backend.
glm::ivec2 ScreenSize();

// Captures the screen into the PNG file `path` (the folder must exist). On success `width` and
// `height` (when not null) receive the image size, which is the screen size. On failure returns
// false and `error` (when not null) gets a one-line reason naming the path.
bool CaptureScreenPng(const std::string& path, int* width = nullptr, int* height = nullptr,
                      std::string* error = nullptr);

// Writes RGBA8 pixels given bottom row first (GL's read-back order) as a top-down PNG file.
// False with `error` set when the size does not match the data or the file cannot be written.
bool WriteBottomUpRgbaPng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                          std::string* error);

}  // namespace engine
