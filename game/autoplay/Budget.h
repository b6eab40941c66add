#pragma once
// How the bot spends: anything affordable, except that while the hole is running out of things
// it can swallow (fewer than kFewLeft standing within its reach), money is kept for the hole's
// next size and only what is left above that price goes on other upgrades.
#include <cstdint>

namespace autoplay {

inline constexpr int kFewLeft = 60;

// What is kept back now for the hole's next size (0 when nothing is).
int32_t SizeReserve();
// Whether a purchase at `cost` fits the budget; `isHoleSize` for the hole's size card.
bool WorthBuying(int32_t cost, bool isHoleSize);

}  // namespace autoplay
