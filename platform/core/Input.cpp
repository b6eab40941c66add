/*
 * Turns input into one snapshot per frame and answers queries from it. ScriptedInput queues frames
 * while tracking the held state and position they lead up to, and Poll hands them out in order.
 * Input::Sample replaces the snapshot and rebuilds the key tables, and the static queries read
 * whichever Input is bound.
 */
#include "platform/core/Input.h"

#include <array>

namespace engine {
namespace {

// Indexed by the numeric value of Key, so the names must stay in the enum's order.
constexpr std::array<std::string_view, static_cast<size_t>(Key::Count)> kKeyNames{
    "Unknown", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R",
    "S", "T", "U", "V", "W", "X", "Y", "Z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "Space", "Escape", "Return", "Tab", "Backspace", "Left", "Right", "Up", "Down",
};

// Answers the queries while no Input is bound: nothing pressed, position zero.
const Input kNoInput{};

}  // namespace

std::string_view KeyName(Key key) {
    size_t i = static_cast<size_t>(key);
    return i < kKeyNames.size() ? kKeyNames[i] : "Unknown";
}

std::optional<Key> KeyFromName(std::string_view name) {
    // Starts at 1 so that "Unknown" gives nullopt, not Key::Unknown.
    for (size_t i = 1; i < kKeyNames.size(); ++i)
        if (kKeyNames[i] == name) return static_cast<Key>(i);
    return std::nullopt;
}

InputFrame ScriptedInput::Next() {
    InputFrame frame;
    frame.pointerHeld = held_;
    frame.pointerPosition = position_;
    return frame;
}

ScriptedInput& ScriptedInput::Press(glm::vec2 position) {
    InputFrame f = Next();
    // A second Press without a Release between them stays held but reports no new down edge.
    f.pointerDown = !held_;
    f.pointerHeld = true;
    f.pointerPosition = position;
    held_ = true;
    position_ = position;
    queued_.push_back(f);
    return *this;
}

ScriptedInput& ScriptedInput::Hold(glm::vec2 position) {
    InputFrame f = Next();
    f.pointerHeld = true;
    f.pointerDown = !held_;
    f.pointerPosition = position;
    held_ = true;
    position_ = position;
    queued_.push_back(f);
    return *this;
}

ScriptedInput& ScriptedInput::Release() {
    InputFrame f = Next();
    // Must read held_ before it is cleared; releasing an unpressed pointer reports no up edge.
    f.pointerUp = held_;
    f.pointerHeld = false;
    held_ = false;
    queued_.push_back(f);
    return *this;
}

ScriptedInput& ScriptedInput::Tap(Key key) {
    InputFrame f = Next();
    f.keysDown.push_back(key);
    queued_.push_back(f);
    return *this;
}

ScriptedInput& ScriptedInput::Idle(int frames) {
    for (int i = 0; i < frames; ++i) queued_.push_back(Next());
    return *this;
}

InputFrame ScriptedInput::Poll() {
    if (queued_.empty()) return Next();
    InputFrame f = std::move(queued_.front());
    queued_.pop_front();
    return f;
}

void Input::Sample(InputSource* source) {
    if (source) {
        frame_ = source->Poll();
    } else {
        InputFrame idle;
        // Without a source the pointer stays where it was instead of jumping to the origin.
        idle.pointerPosition = frame_.pointerPosition;
        frame_ = idle;
    }
    down_.fill(false);
    held_.fill(false);
    // A key that went down also counts as held, so Tap, which fills only keysDown, satisfies
    // GetKey for that frame.
    for (Key k : frame_.keysDown) down_[static_cast<size_t>(k)] = held_[static_cast<size_t>(k)] = true;
    for (Key k : frame_.keysHeld) held_[static_cast<size_t>(k)] = true;
}

const Input& Input::Bound() { return bound_ ? *bound_ : kNoInput; }

bool Input::GetMouseButtonDown(int button) { return button == 0 && Bound().frame_.pointerDown; }
bool Input::GetMouseButton(int button) { return button == 0 && Bound().frame_.pointerHeld; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && Bound().frame_.pointerUp; }
glm::vec2 Input::mousePosition() { return Bound().frame_.pointerPosition; }
bool Input::GetKeyDown(Key key) { return Bound().down_[static_cast<size_t>(key)]; }
bool Input::GetKey(Key key) { return Bound().held_[static_cast<size_t>(key)]; }
bool Input::focusLost() { return Bound().frame_.focusLost; }

}  // namespace engine
