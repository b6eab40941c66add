/*
 * Remembers the last pointer position, updated on moving frames too so a drag is measured from the
 * previous frame, and whether the current still run was drawn.
 */
#include "platform/app/RedrawGate.h"

namespace engine {

bool RedrawGate::ShouldDraw(bool still, const InputFrame& input, bool forced) {
    const bool dragged = input.pointerHeld && input.pointerPosition != lastPointer_;
    lastPointer_ = input.pointerPosition;
    if (!still) {
        drewStill_ = false;
        return true;
    }
    const bool touched = input.pointerDown || input.pointerUp || dragged || !input.keysDown.empty();
    if (drewStill_ && !touched && !forced) return false;
    drewStill_ = true;
    return true;
}

}  // namespace engine
