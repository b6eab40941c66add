#pragma once
// Decides, frame by frame, whether a frame is drawn, so a still screen (the pause panel over a
// frozen game) costs a phone's battery only its input sampling and updates, not a redraw.
//
// A frame that is not still is always drawn. Of a run of still frames, the first is drawn (it
// shows what made the game still, e.g. the panel that just opened), and after it only those in
// which something the player sees may change: the pointer went down or up, moved while held,
// a key went down, or the caller forces it (a new screen size, a window that lost its content, a
// screenshot that is due). Any other still frame leaves the last drawn one on screen.
#include "platform/core/Input.h"

namespace engine {

class RedrawGate {
public:
    // Call once per frame, after its updates. `input` is the frame's input.
    bool ShouldDraw(bool still, const InputFrame& input, bool forced);

private:
    bool drewStill_ = false;  // a still frame has been drawn since the game last moved
    glm::vec2 lastPointer_{0.0f};
};

}  // namespace engine
