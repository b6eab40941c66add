#pragma once
// The bot's one finger on the screen. Each gesture queues the frames a person's finger would
// make (a tap is down, held two frames, up; a drag presses at its anchor and then moves), and
// Poll hands them to the engine one frame at a time. While a gesture is still queued the bot
// makes no new decision.
#include <glm/glm.hpp>

#include "platform/core/Input.h"

namespace autoplay {

class Finger {
public:
    // No queued frame left: the next frame may start a new gesture.
    bool ready() const { return script_.queuedFrames() == 0; }
    bool down() const { return down_; }

    // Lifts the finger (when it is down) and presses at `at`, held for two frames, then up.
    void Tap(glm::vec2 at);
    // Holds the finger at `anchor + offset` for this frame. When it is up, or was pressed at
    // another anchor, it first lifts (if needed) and presses at the anchor.
    void Drag(glm::vec2 anchor, glm::vec2 offset);
    // Lifts the finger when it is down; otherwise the frame is idle.
    void Lift();
    // Leaves the finger as it is for one frame.
    void Rest();

    engine::InputFrame Poll() { return script_.Poll(); }

private:
    engine::ScriptedInput script_;
    bool down_ = false;
    glm::vec2 anchor_{-1.0f};
};

}  // namespace autoplay
