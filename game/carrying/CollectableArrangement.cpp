/*
 * Turns authored digit strings into a repeating sequence of item kinds for dropped slots. Load and
 * Read both end in FromPatterns, which checks the strings and keeps two copies, one as authored
 * and one open to edits. NextDropSlot then goes through PatternFor, SlotKindAt and SlotKind, and
 * its position is Globals::collectCounter, which is shared by all sale levels.
 */
#include "game/carrying/CollectableArrangement.h"

#include <algorithm>
#include <stdexcept>

#include "game/state/Globals.h"
#include "platform/data/DataReader.h"

CollectableArrangement CollectableArrangement::FromPatterns(std::vector<std::string> authored) {
    if (authored.empty()) throw std::invalid_argument("drop patterns: expected at least one pattern");
    for (size_t i = 0; i < authored.size(); ++i)
        if (authored[i].empty())
            throw std::invalid_argument("drop patterns: pattern " + std::to_string(i) + " is empty");
    CollectableArrangement arrangement;
    arrangement.Collectables2 = std::move(authored);
    // Copied from the member, because `authored` has just been moved from.
    arrangement.Collectables = arrangement.Collectables2;
    return arrangement;
}

CollectableArrangement CollectableArrangement::Read(const engine::DataReader& file) {
    file.AllowOnlyFields({"patterns"});
    engine::DataReader patterns = file["patterns"];
    // Tested before the range below so that an empty list gets this more helpful message.
    if (patterns.Size() == 0) patterns.Fail("at least one pattern (one per sale level)");
    patterns.Size(1, 100);
    std::vector<std::string> authored;
    patterns.ForEach([&](const engine::DataReader& entry) {
        std::string pattern = entry.String();
        if (pattern.empty()) entry.Fail("a non-empty string of slot digits such as \"0120\"");
        authored.push_back(std::move(pattern));
    });
    return FromPatterns(std::move(authored));
}

CollectableArrangement CollectableArrangement::Load(const std::filesystem::path& file) {
    return Read(engine::DataReader::LoadFile(file));
}

const std::string& CollectableArrangement::PatternFor(int saleLevel) const {
    static const std::string none;
    // Without this, `last` would be -1 and std::clamp would get an upper bound below its lower
    // one, which is undefined.
    if (Collectables.empty()) return none;
    const int last = static_cast<int>(Collectables.size()) - 1;
    return Collectables[static_cast<size_t>(std::clamp(saleLevel, 0, last))];
}

int SlotKind(char slot) {
    const int value = slot - '0';
    return value >= 0 && value <= 2 ? value : -1;
}

int SlotKindAt(const std::string& pattern, int counter) {
    if (pattern.empty()) return -1;
    // The counter never goes below 0 in play; an unsigned modulo keeps a bad one in range too.
    const size_t index = static_cast<size_t>(static_cast<uint32_t>(counter)) % pattern.size();
    // For example, counter 5 on "0120" gives index 1, so kind 1.
    return SlotKind(pattern[index]);
}

int NextDropSlot(const CollectableArrangement& arrangement, int saleLevel) {
    const int kind = SlotKindAt(arrangement.PatternFor(saleLevel), Globals::collectCounter);
    // Advances on -1 too; otherwise an empty slot would be read again forever.
    Globals::collectCounter += 1;
    return kind;
}
