#pragma once
// The publisher's SDK, as the game sees it: whether it is initialised, and an event raised when
// it becomes so. We ship no publisher SDK: this adapter reports itself initialised from the
// start and does nothing else (no network, no tracking, no files).
#include "platform/core/Event.h"

namespace engine::publisher {

bool IsInitialized();
// Raised once when the SDK finishes initialising. Never raised here, since it starts initialised;
// subscribe bound to an owner so the handler goes with it.
Event<>& OnInitialized();

}  // namespace engine::publisher
