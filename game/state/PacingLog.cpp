/*
 * Turns running totals into timed events by comparing each PacingFacts with the one before. The
 * first Observe sets the baseline and opens a level entry, so later calls can rely on
 * levels_.back(). last_ is replaced at the very end, because each comparison needs the previous
 * frame's values.
 */
#include "game/state/PacingLog.h"

#include <algorithm>

void PacingLog::Reset() {
    // Makes the next Observe take a new baseline.
    started_ = false;
    last_ = {};
    lastActivity_ = longestQuiet_ = longestQuietFrom_ = 0.0;
    swallowedAtRunStart_ = 0;
    sitesBought_.clear();
    areasOpened_.clear();
    runs_.clear();
    purchases_.clear();
    levels_.clear();
}

void PacingLog::Observe(const PacingFacts& now) {
    if (!started_) {
        started_ = true;
        last_ = now;
        lastActivity_ = now.time;
        swallowedAtRunStart_ = now.objectsSwallowed;
        levels_.push_back({now.level, 0.0, -1.0});
        return;
    }
    // Runs before the level change below, so a finish seen in the same frame goes to the level
    // being left.
    if (now.levelsCompleted > last_.levelsCompleted && levels_.back().finish < 0.0) levels_.back().finish = now.time;
    if (now.level != last_.level) levels_.push_back({now.level, now.time, -1.0});
    // A rise from 3 to 5 in one frame adds two entries with the same time.
    for (int i = last_.sitesBought; i < now.sitesBought; ++i) sitesBought_.push_back(now.time);
    // The first area is open from the start; each later one opens as the one before completes.
    for (int i = std::max(last_.areasOpen, 1); i < now.areasOpen; ++i) areasOpened_.push_back({i, now.time});
    for (int i = last_.upgradesBought; i < now.upgradesBought; ++i) purchases_.push_back({now.time, now.holeRuns});
    if (now.holeRuns > last_.holeRuns) {
        runs_.push_back({now.time, 0});
        swallowedAtRunStart_ = now.objectsSwallowed;
    }
    // A run begun at a total of 40 reads 7 once the total is 47.
    if (!runs_.empty()) runs_.back().swallowed = now.objectsSwallowed - swallowedAtRunStart_;

    const bool active = now.moneyEarned > last_.moneyEarned || now.carried > last_.carried ||
                        now.itemsDelivered > last_.itemsDelivered || now.upgradesBought > last_.upgradesBought;
    // The stretch runs up to this frame, the one that ends it included.
    if (now.time - lastActivity_ > longestQuiet_) {
        // Activity at 10 s and next at 25 s gives a stretch of 15 from 10.
        longestQuiet_ = now.time - lastActivity_;
        longestQuietFrom_ = lastActivity_;
    }
    if (active) lastActivity_ = now.time;
    last_ = now;
}

double PacingLog::longestQuiet() { return longestQuiet_; }
double PacingLog::longestQuietFrom() { return longestQuietFrom_; }
