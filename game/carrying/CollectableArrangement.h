#pragma once
// The drop patterns: which kind each item slot of a swallowed object turns into.
//
// One string per sale level ("saleLevel" in the store); each character is one item slot:
// '0' wood, '1' plastic, '2' iron, anything else ('3' is what the sale progression writes for a
// kind no longer needed) an empty slot. Slots are read at Globals::collectCounter modulo the
// string's length, and the counter grows by one per slot read, empty or not, so consecutive
// slots across all swallowed objects walk along the string and wrap at its end.
#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class DataReader;
}

class CollectableArrangement {
public:
    // The authored patterns, one per sale level (read-only once loaded).
    const std::vector<std::string>& _Collectables2() const { return Collectables2; }

    // The working patterns read by the landing of swallowed objects. The sale progression copies
    // the authored ones over them when it is created and trims them during a run.
    std::vector<std::string> Collectables;

    // Builds an asset whose working patterns start as copies of `authored`. Throws
    // std::invalid_argument when the list or one of its strings is empty.
    static CollectableArrangement FromPatterns(std::vector<std::string> authored);
    // Reads {"patterns": ["0120", ...]}; a missing, empty or mistyped entry throws
    // engine::DataError naming the file and the field.
    static CollectableArrangement Read(const engine::DataReader& file);
    static CollectableArrangement Load(const std::filesystem::path& file);

    // The working pattern of `saleLevel`. A sale level past the last pattern reads the last one,
    // a negative one the first, so every sale level has a pattern.
    const std::string& PatternFor(int saleLevel) const;

private:
    std::vector<std::string> Collectables2;
};

// The kind a slot character stands for: 0, 1 or 2, or -1 for an empty slot.
int SlotKind(char slot);
// The slot at `counter` of `pattern` (counter modulo length): its kind, or -1 when empty.
// An empty pattern has only empty slots.
int SlotKindAt(const std::string& pattern, int counter);
// Reads the next item slot for `saleLevel` at Globals::collectCounter and advances the counter
// by one: the kind to create, or -1 for an empty slot.
int NextDropSlot(const CollectableArrangement& arrangement, int saleLevel);
