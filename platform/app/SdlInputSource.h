#pragma once
// The window's input: mouse button 0 and the first touch are the pointer, the keyboard gives the
// developer keys, and closing the window asks the run to quit.
//
// Poll drains SDL's event queue (it is the only place that does) and returns the frame: the
// pointer went down / is held / went up during the frame, its position in drawable pixels with
// the origin at the bottom left, keys that went down (auto-repeat ignored) and keys held.
// A press and a release inside one frame give down and up, not held. Mouse events that SDL
// synthesises from touches are ignored: the touch itself is used. A finger that goes down while
// no other finger is the pointer becomes the pointer until it lifts; other fingers are ignored.
// Poll also notices window size changes (see windowSize / drawableSize), when the window's
// content was lost (uncovered, shown, restored, resized: TakeExposed), and when the window lost
// the focus, was hidden or minimised or the app goes to the background (the frame's focusLost).
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Input.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

// The engine key for an SDL key code (SDL_Keycode: layout-aware, so "W" is the key printed W).
// Letters, digits, Space, Escape, Return, Tab, Backspace and the arrows; nullopt for the rest.
std::optional<Key> KeyFromSdlKeycode(int32_t keycode);

class SdlInputSource : public InputSource {
public:
    // `window` gives the window and drawable sizes for the coordinate conversion; it may be
    // null (tests), then the sizes set by SetSizes are used.
    explicit SdlInputSource(SDL_Window* window);

    InputFrame Poll() override;

    // One event into the frame being gathered (Poll calls it for every queued event; tests
    // feed events by hand and then call TakeFrame).
    void Handle(const SDL_Event& event);
    // Ends the frame being gathered and returns it; the next frame starts with the pointer's
    // held state and position and the held keys carried over.
    InputFrame TakeFrame();

    void SetSizes(glm::ivec2 windowSize, glm::ivec2 drawableSize);
    glm::ivec2 windowSize() const { return windowSize_; }
    glm::ivec2 drawableSize() const { return drawableSize_; }
    // True once after the window asked to be drawn again; the flag is cleared by the call.
    bool TakeExposed() { return std::exchange(exposed_, false); }

private:
    void RefreshSizes();
    void PointerTo(glm::vec2 windowPoint);
    void PointerDown(glm::vec2 windowPoint);
    void PointerUp(glm::vec2 windowPoint);

    SDL_Window* window_ = nullptr;
    glm::ivec2 windowSize_{0};
    glm::ivec2 drawableSize_{0};
    InputFrame frame_;
    std::optional<int64_t> pointerFinger_;
    bool mouseHeld_ = false;
    bool exposed_ = false;
    std::vector<Key> held_;
};

}  // namespace engine
