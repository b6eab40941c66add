#pragma once
// The level model every upgrade shares: a value table and a cost table of the same length, and
// a level L that indexes them.
//
//   value now        values[L]
//   last level       n - 1 (a table of length 1 is at its last level from the start)
//   next level cost  cost[L + 1]; cost[0] is never used
//   shown level      L + 1 ("Lv. 3" for L = 2)
//   affordable       L < n - 1 and money >= cost[L + 1]
//
// A level read back from a save can be beyond the table (a designer shortened it) or negative
// (a damaged save): every reader clamps it into 0..n-1 first, so nothing indexes past the end.
#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

template <class Value>
struct UpgradeTable {
    std::vector<Value> values;
    std::vector<int32_t> cost;

    int32_t lastLevel() const { return static_cast<int32_t>(values.size()) - 1; }

    // `level` moved into 0..lastLevel(). Throws std::logic_error on an empty table (the loader
    // refuses those, so this only happens to a table built by hand).
    int32_t Clamp(int32_t level) const {
        if (values.empty()) throw std::logic_error("UpgradeTable: the value table is empty");
        return std::clamp(level, int32_t{0}, lastLevel());
    }
    Value ValueAt(int32_t level) const { return values[static_cast<size_t>(Clamp(level))]; }
    bool IsMax(int32_t level) const { return Clamp(level) >= lastLevel(); }
    // What the next level costs; 0 at the last level (there is nothing left to buy).
    int32_t NextCost(int32_t level) const {
        return IsMax(level) ? 0 : cost[static_cast<size_t>(Clamp(level) + 1)];
    }
    bool IsAffordable(int32_t level, int32_t money) const { return !IsMax(level) && money >= NextCost(level); }
    int32_t ShownLevel(int32_t level) const { return Clamp(level) + 1; }
    // The price label of the next level: "$" and the plain digits, or "Max." at the last level.
    std::string NextCostLabel(int32_t level) const {
        return IsMax(level) ? std::string("Max.") : "$" + std::to_string(NextCost(level));
    }
};
