/*
 * Turns gestures into scripted input frames, while down_ and anchor_ carry an unfinished drag from
 * one call to the next, so repeated drags at one anchor add only holds and a tap first ends it.
 */
#include "game/autoplay/Finger.h"

namespace autoplay {

void Finger::Tap(glm::vec2 at) {
    if (down_) script_.Release();
    script_.Press(at).Hold(at).Hold(at).Release();
    down_ = false;
}

void Finger::Drag(glm::vec2 anchor, glm::vec2 offset) {
    if (down_ && anchor != anchor_) {
        script_.Release();
        down_ = false;
    }
    if (!down_) {
        script_.Press(anchor);
        down_ = true;
        anchor_ = anchor;
    }
    script_.Hold(anchor + offset);
}

void Finger::Lift() {
    if (down_) script_.Release();
    else script_.Idle();
    down_ = false;
}

void Finger::Rest() { script_.Idle(); }

}  // namespace autoplay
