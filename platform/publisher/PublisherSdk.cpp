/*
 * Reports ready at once and hands out one shared event.
 */
#include "platform/publisher/PublisherSdk.h"

namespace engine::publisher {

bool IsInitialized() { return true; }

Event<>& OnInitialized() {
    static Event<> event;
    return event;
}

}  // namespace engine::publisher
