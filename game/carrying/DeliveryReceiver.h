#pragma once
// Where a building site hears its delivered items land.
//
// A site keeps one receiver (on its own object), subscribes to itemLanded once with itself as
// owner, and passes the receiver to every delivery it asks for (DeliverToSite). Only items flown
// to that site raise its event, so a site needs no filter; the handler dies with its owner.
#include "platform/core/Component.h"
#include "platform/core/Event.h"

class Collectable;

class DeliveryReceiver : public engine::Component {
public:
    // Raised once per delivered item, the moment it reaches its counter (it is hidden by then and
    // destroyed a few seconds later: read it, do not keep it). Items whose counter went away
    // mid-flight never land and raise nothing.
    engine::Event<const Collectable&> itemLanded;
};
