#pragma once
// Input, sampled once at the start of every frame (step 1) from an InputSource.
//
// The pointer is mouse button 0 or the first touch: pressed (went down this frame), held, and
// released (went up this frame), with its position in pixels, origin at the bottom left.
// Keys report whether they went down this frame and whether they are held; focusLost reports
// that the window lost the focus or went out of sight this frame.
#include <cstdint>
#include <array>
#include <deque>
#include <glm/glm.hpp>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

enum class Key : uint8_t {
    Unknown,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Space, Escape, Return, Tab, Backspace, Left, Right, Up, Down,
    Count
};

std::string_view KeyName(Key key);               // "W", "Space"
std::optional<Key> KeyFromName(std::string_view name);

// What one frame's input was. Sources fill it; record and replay store it.
struct InputFrame {
    bool pointerDown = false;   // went down during this frame
    bool pointerHeld = false;   // is down at the end of the sampling
    bool pointerUp = false;     // went up during this frame
    glm::vec2 pointerPosition{0.0f};
    std::vector<Key> keysDown;  // went down during this frame
    std::vector<Key> keysHeld;  // are down now
    bool quitRequested = false; // the window was closed
    // The window lost the focus, was hidden or minimised, or the app is going to the background
    // during this frame: where a phone pauses.
    bool focusLost = false;
    bool operator==(const InputFrame&) const = default;
};

class InputSource {
public:
    virtual ~InputSource() = default;
    virtual InputFrame Poll() = 0;
};

// A source for tests and bots: frames are queued by hand; once the queue is empty the pointer
// keeps its last held state and position, and no key goes down.
class ScriptedInput : public InputSource {
public:
    InputFrame Poll() override;

    // The next queued frame presses the pointer at `position` (pressed and held).
    ScriptedInput& Press(glm::vec2 position);
    // The next queued frame keeps the pointer held, moved to `position`.
    ScriptedInput& Hold(glm::vec2 position);
    // The next queued frame releases the pointer.
    ScriptedInput& Release();
    // The next queued frame presses `key` (down this frame only).
    ScriptedInput& Tap(Key key);
    ScriptedInput& Idle(int frames = 1);
    void Queue(InputFrame frame) { queued_.push_back(std::move(frame)); }
    size_t queuedFrames() const { return queued_.size(); }

private:
    InputFrame Next();
    std::deque<InputFrame> queued_;
    bool held_ = false;
    glm::vec2 position_{0.0f};
};

class Input {
public:
    // Frame step 1: take this frame's input from the source.
    void Sample(InputSource* source);
    const InputFrame& current() const { return frame_; }

    // Unity-like queries for game code, on the input of the running engine.
    static bool GetMouseButtonDown(int button = 0);
    static bool GetMouseButton(int button = 0);
    static bool GetMouseButtonUp(int button = 0);
    static glm::vec2 mousePosition();
    static bool GetKeyDown(Key key);
    static bool GetKey(Key key);
    // The window lost the focus (or was hidden or minimised) during this frame.
    static bool focusLost();

    static void Bind(Input* input) { bound_ = input; }

private:
    static const Input& Bound();
    InputFrame frame_;
    std::array<bool, static_cast<size_t>(Key::Count)> down_{};
    std::array<bool, static_cast<size_t>(Key::Count)> held_{};
    static inline Input* bound_ = nullptr;
};

}  // namespace engine
