/*
 * Collects the bought keys of the first area once, then reads the save on each call until one is
 * 1; without areas the answer stays yes.
 */
#include "game/construction/NewPlayer.h"

#include "game/construction/ConstructionData.h"
#include "game/state/StoredSettings.h"

NewPlayer::NewPlayer(const ConstructionData& construction) {
    if (!construction.areas.empty())
        for (const SiteDescription& site : construction.areas.front().sites) keys_.push_back(site.BoughtKey());
}

bool NewPlayer::operator()() {
    if (!isNew_) return false;
    for (const std::string& key : keys_)
        if (StoredSettings::GetInt(key) == 1) isNew_ = false;
    return isNew_;
}
