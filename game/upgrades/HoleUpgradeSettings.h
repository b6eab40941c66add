#pragma once
// The hole's three upgrades: radius, speed and the seconds of a run. Each is read at its level in
// Globals (holeLevel, holeSpeedLevel, holeTimeLevel).
#include <cstdint>
#include <string_view>

#include "game/upgrades/UpgradeTable.h"

struct HoleUpgradeSettings {
    static constexpr std::string_view radiusLabel = "       HOLE RADIUS";
    static constexpr std::string_view speedLabel = "       HOLE SPEED";
    static constexpr std::string_view timeLabel = "       HOLE TIME";

    UpgradeTable<float> holeRadius{{1.0f}, {0}};
    UpgradeTable<float> holeSpeed{{5.0f}, {0}};
    UpgradeTable<int32_t> holeTime{{20}, {0}};

    float CurrentHoleRadius() const;
    float CurrentHoleSpeed() const;
    int32_t CurrentHoleTime() const;  // seconds
};

// What the hole can swallow: three radius levels make one tier (0, 1, 2 -> 0; 3, 4, 5 -> 1 ...).
// Negative levels (a damaged save) count as 0.
int32_t HoleRadiusTier(int32_t holeLevel);
