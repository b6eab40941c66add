/*
 * Each frame picks the dead zone for the platform in play and turns the joystick on or off to
 * match whether that platform's controller takes steering.
 */
#include "game/hole/JoystickByPlatform.h"

#include "game/hole/HoleController.h"
#include "game/hole/PlatformSwitchManager.h"
#include "game/player/PlayerController.h"
#include "game/presentation/FloatingJoystick.h"
#include "platform/core/GameObject.h"

bool SteeringIsThePlayers(const PlatformSwitchManager& platforms) {
    if (platforms.holeInPlay()) return HoleController::Instance && HoleController::Instance->steering();
    return PlayerController::hasControl();
}

void JoystickByPlatform::Update() {
    FloatingJoystick* j = joystick.get();
    const PlatformSwitchManager* p = platforms.get();
    if (!j || !p) return;
    j->deadZone = p->holeInPlay() ? holeDeadZone : characterDeadZone;
    const bool steering = SteeringIsThePlayers(*p);
    // Compared first, so SetEnabled is called only on a change and not every frame.
    if (j->enabled() != steering) j->SetEnabled(steering);
}
