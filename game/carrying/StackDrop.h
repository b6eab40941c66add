#pragma once
// A marker component with no fields and no behaviour; scenes may put it on drop points.
#include "platform/core/Component.h"

class StackDrop : public engine::Component {};
