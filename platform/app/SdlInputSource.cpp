/*
 * Turns SDL events into one InputFrame per poll. Events are folded one by one into frame_, whose
 * down, up, quit and focus marks last a single frame, while held_, mouseHeld_ and pointerFinger_
 * persist between frames and supply the held state handed out. Mouse and touch share one pointer:
 * whichever presses first owns it until its release or, for the mouse, a loss of focus. TakeFrame
 * closes the gathered frame, so events must be handled before it is called.
 */
#include "platform/app/SdlInputSource.h"

#include <SDL.h>

#include <algorithm>

#include "platform/app/ScreenCoordinates.h"

namespace engine {

std::optional<Key> KeyFromSdlKeycode(int32_t keycode) {
    // Letters here and digits below rely on Key listing them in unbroken runs in SDL's order:
    // SDLK_c is SDLK_a + 2 and so becomes Key::A + 2. Reordering Key would silently break this.
    if (keycode >= SDLK_a && keycode <= SDLK_z)
        return static_cast<Key>(static_cast<int>(Key::A) + (keycode - SDLK_a));
    if (keycode >= SDLK_0 && keycode <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Num0) + (keycode - SDLK_0));
    switch (keycode) {
        case SDLK_SPACE: return Key::Space;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Return;
        case SDLK_TAB: return Key::Tab;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        default: return std::nullopt;
    }
}

SdlInputSource::SdlInputSource(SDL_Window* window) : window_(window) { RefreshSizes(); }

void SdlInputSource::SetSizes(glm::ivec2 windowSize, glm::ivec2 drawableSize) {
    windowSize_ = windowSize;
    drawableSize_ = drawableSize;
}

void SdlInputSource::RefreshSizes() {
    // Without a window the sizes given to SetSizes stay in force.
    if (!window_) return;
    SDL_GetWindowSize(window_, &windowSize_.x, &windowSize_.y);
    SDL_GL_GetDrawableSize(window_, &drawableSize_.x, &drawableSize_.y);
}

InputFrame SdlInputSource::Poll() {
    // Sizes come first because the pointer events drained below are converted with them.
    RefreshSizes();
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event);
    return TakeFrame();
}

void SdlInputSource::PointerTo(glm::vec2 windowPoint) {
    frame_.pointerPosition = WindowToScreenPixels(windowPoint, windowSize_, drawableSize_);
}

void SdlInputSource::PointerDown(glm::vec2 windowPoint) {
    PointerTo(windowPoint);
    frame_.pointerDown = true;
    frame_.pointerHeld = true;
}

void SdlInputSource::PointerUp(glm::vec2 windowPoint) {
    PointerTo(windowPoint);
    frame_.pointerUp = true;
    frame_.pointerHeld = false;
}

void SdlInputSource::Handle(const SDL_Event& event) {
    // Mouse pixel (x, y) is a cell: its centre is the point we convert.
    auto mousePoint = [](int x, int y) { return glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f); };
    // SDL gives touches as fractions of the window: (0.5, 0.25) in a 540x960 window is the point
    // (270, 240).
    auto touchPoint = [this](float x, float y) {
        return glm::vec2(x * static_cast<float>(windowSize_.x), y * static_cast<float>(windowSize_.y));
    };
    switch (event.type) {
        case SDL_QUIT:
            frame_.quitRequested = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) frame_.quitRequested = true;
            // Refreshed at once, so pointer events later in the same drain convert with the new
            // size.
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) RefreshSizes();
            // exposed_ sits outside frame_, so it survives TakeFrame until TakeExposed clears it.
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SHOWN ||
                event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                exposed_ = true;
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST || event.window.event == SDL_WINDOWEVENT_HIDDEN ||
                event.window.event == SDL_WINDOWEVENT_MINIMIZED)
                frame_.focusLost = true;
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Keys and buttons released outside the window never send their up events.
                held_.clear();
                // This made-up release has no position of its own, so the pointer stays where it
                // last was. Clearing mouseHeld_ also makes a late button-up event be ignored.
                if (mouseHeld_) {
                    mouseHeld_ = false;
                    frame_.pointerUp = true;
                    frame_.pointerHeld = false;
                }
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:  // a phone's home button or an incoming call
            frame_.focusLost = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            if (pointerFinger_) break;
            mouseHeld_ = true;
            PointerDown(mousePoint(event.button.x, event.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            // The matching press was refused while a finger was the pointer, or focus loss already
            // ended it. Passing this on would report a pointerUp twice or without its pointerDown.
            if (!mouseHeld_) break;
            mouseHeld_ = false;
            PointerUp(mousePoint(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || pointerFinger_) break;
            PointerTo(mousePoint(event.motion.x, event.motion.y));
            break;
        case SDL_FINGERDOWN:
            // Touches SDL makes up from the mouse (when that hint is on) are the mouse already.
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID || pointerFinger_ || mouseHeld_) break;
            pointerFinger_ = event.tfinger.fingerId;
            PointerDown(touchPoint(event.tfinger.x, event.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            // An empty pointerFinger_ equals no finger id, so this also rejects motion while no
            // touch is the pointer.
            if (pointerFinger_ == event.tfinger.fingerId) PointerTo(touchPoint(event.tfinger.x, event.tfinger.y));
            break;
        case SDL_FINGERUP:
            if (pointerFinger_ != event.tfinger.fingerId) break;
            pointerFinger_.reset();
            PointerUp(touchPoint(event.tfinger.x, event.tfinger.y));
            break;
        case SDL_KEYDOWN: {
            auto key = KeyFromSdlKeycode(event.key.keysym.sym);
            if (!key) break;
            // Auto-repeat can put a key back into held_ after a focus loss cleared it, but never
            // counts as a new press. A key pressed twice within one frame is listed once in
            // keysDown.
            if (std::find(held_.begin(), held_.end(), *key) == held_.end()) held_.push_back(*key);
            bool alreadyDown = std::find(frame_.keysDown.begin(), frame_.keysDown.end(), *key) != frame_.keysDown.end();
            if (!event.key.repeat && !alreadyDown) frame_.keysDown.push_back(*key);
            break;
        }
        case SDL_KEYUP: {
            auto key = KeyFromSdlKeycode(event.key.keysym.sym);
            if (key) held_.erase(std::remove(held_.begin(), held_.end(), *key), held_.end());
            break;
        }
        default:
            break;
    }
}

InputFrame SdlInputSource::TakeFrame() {
    InputFrame frame = frame_;
    frame.keysHeld = held_;
    // A press and release within the frame leave it not held; otherwise held carries over.
    frame.pointerHeld = mouseHeld_ || pointerFinger_.has_value();
    // A fresh frame drops the one-frame marks. Only the position is copied, since the held state
    // is worked out again from the members above at each call.
    InputFrame next;
    next.pointerPosition = frame.pointerPosition;
    frame_ = next;
    return frame;
}

}  // namespace engine
