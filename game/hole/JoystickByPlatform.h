#pragma once
// Lets the joystick show only while there is something to steer (the hole while its controller
// steers, the character while its controller has control), with that platform's dead zone. Put
// it before the joystick on the same object, so it decides before the joystick's Update.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

class FloatingJoystick;
class PlatformSwitchManager;

// Whether the platform in play is steered by the player now (the idle hint asks it too).
bool SteeringIsThePlayers(const PlatformSwitchManager& platforms);

class JoystickByPlatform : public engine::Component {
public:
    engine::Ref<FloatingJoystick> joystick;
    engine::Ref<PlatformSwitchManager> platforms;
    float characterDeadZone = 0.0f, holeDeadZone = 0.0f;

    void Update() override;
};
