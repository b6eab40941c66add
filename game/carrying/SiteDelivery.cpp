/*
 * Works out what a site can take from the carried column, then starts one StackCollect delivery
 * per kind and reports the amounts at once, before the items fly.
 */
#include "game/carrying/SiteDelivery.h"

#include <algorithm>

#include "game/carrying/StackCollect.h"

KindCounts DeliverToSite(StackCollect& stack, const KindTargets& counters, const KindCounts& stillNeeded,
                         DeliveryReceiver* receiver) {
    KindCounts carried{};
    for (const auto& ref : stack.collectionTrs)
        if (const Collectable* item = ref.get(); item && item->collectID >= 0 && item->collectID < CollectKind::Count)
            ++carried[item->collectID];

    // Two reversals leave the order as it was and schedule the re-seating of what stays.
    stack.ReverseCollectedList();
    stack.CollectedListReset();

    KindCounts takes{};
    for (int32_t kind = 0; kind < CollectKind::Count; ++kind) {
        // Carrying 5 with 3 needed takes 3; a need of -2 is raised to 0.
        takes[kind] = std::max(0, std::min(carried[kind], stillNeeded[kind]));
        stack.DropCollection(counters[kind], kind, takes[kind], receiver);
    }
    return takes;
}
