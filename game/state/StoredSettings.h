#pragma once
// The game's persistent keys over the engine's key-value store (32-bit integers by text key;
// a key never written reads 0, no key is ever deleted).
//
// Fixed keys are named below; the per-site keys come from the layout data, and every
// environment object has the key "L" + tier + "env" + number.
//
// Keys of one level (its sale level, its environment objects, its sites, its tally) start with
// the level's key prefix: "" for the first level (so a save made before there were levels reads
// as the first level's), "<name>." for the others. A prefix holds one '.' at its end and site
// keys hold none, so the keys of two levels never meet.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class KeyValueStore;
}

namespace StoredKeys {
inline constexpr std::string_view money = "money";
inline constexpr std::string_view levelIndex = "levelIndex";  // the level number, from 1
inline constexpr std::string_view level = "level";            // the list position, from 0
inline constexpr std::string_view gameopened = "gameopened";
inline constexpr std::string_view saleLevel = "saleLevel";
inline constexpr std::string_view magnetRadiusLevel = "magnetRadiusLevel";
inline constexpr std::string_view characterSpeedLevel = "characterSpeedLevel";
inline constexpr std::string_view stackCapacityLevel = "stackCapacityLevel";
inline constexpr std::string_view holeLevel = "holeLevel";
inline constexpr std::string_view holeSpeedLevel = "holeSpeedLevel";
inline constexpr std::string_view holeTimeLevel = "holeTimeLevel";
// The player's settings (GameSettings.h): absent or 0 is on.
inline constexpr std::string_view soundOff = "soundOff";
inline constexpr std::string_view vibrationOff = "vibrationOff";
// Cities finished so far (the number of times a level's last building rose).
inline constexpr std::string_view levelsCompleted = "levelsCompleted";

// Per-level names, stored under the current level's prefix (LevelKey).
// 1 once the level's city is finished: the finish counts once, whatever the restarts.
inline constexpr std::string_view cityBuilt = "cityBuilt";
// Whole seconds of play in the level, and the objects its hole swallowed: the finish card's tally.
inline constexpr std::string_view citySeconds = "citySeconds";
inline constexpr std::string_view citySwallowed = "citySwallowed";
// The items lying loose on the character platform (LooseItems): 1 once the level keeps a list,
// how many entries it has, and each entry's fields under LooseItemName.
inline constexpr std::string_view looseItemsKept = "looseItemsKept";
inline constexpr std::string_view looseItemSlots = "looseItemSlots";
// "looseItem" + index + field ("Kind", "X", "Z", "Tier", "Object"), before the level prefix.
std::string LooseItemName(size_t index, std::string_view field);

// Every fixed key, in the order above.
const std::vector<std::string_view>& Fixed();
// The key prefix of the level in play (set by the scene builder before the level is built).
void SetLevelPrefix(std::string prefix);
const std::string& LevelPrefix();
// `name` under the current level's prefix.
std::string LevelKey(std::string_view name);
// The current level's sale level key.
std::string SaleLevel();
// The level prefix + "L" + tier + "env" + number, decimal without leading zeros: on the first
// level EnvironmentKey(1, 12) is "L1env12".
std::string EnvironmentKey(int tier, int number);
// Whether `key` is one of the keys a level with `prefix` keeps for itself apart from its site keys
// (its sale level, tally, finish flag, environment keys and loose items).
bool IsLevelKey(std::string_view key, std::string_view prefix);
}  // namespace StoredKeys

// value + change held at the 32-bit limits instead of wrapping round: a counter stored at the
// maximum (an edited save) stays there.
int32_t SaturatingAdd(int32_t value, int32_t change);

class StoredSettings {
public:
    static int32_t GetInt(std::string_view key);
    static void SetInt(std::string_view key, int32_t value);
    // Stores GetInt(key) + change, saturated (SaturatingAdd).
    static void AddInt(std::string_view key, int32_t change);
    static bool HasKey(std::string_view key);

    // The store the game reads and writes; until one is bound, a private in-memory store.
    static void Bind(engine::KeyValueStore* store);
    static engine::KeyValueStore& Store();
};
