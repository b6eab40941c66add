/*
 * Starts the controller if the reference is set, then destroys only this component.
 */
#include "game/player/ControlOnFirstFrame.h"

#include "game/player/PlayerController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

void ControlOnFirstFrame::Start() {
    if (PlayerController* p = player.get()) p->GameStart();
    engine::Destroy(*this);
}
