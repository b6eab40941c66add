#pragma once
// The game's persistent keys over the engine's key-value store (32-bit integers by text key;
// a key never written reads 0, no key is ever deleted).
//
// Fixed keys are named below; the per-site keys come from the layout data, and every
// environment object has the key "L" + tier + "env" + number.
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

// Every fixed key, in the order above.
const std::vector<std::string_view>& Fixed();
// "L" + tier + "env" + number, decimal without leading zeros: EnvironmentKey(1, 12) is "L1env12".
std::string EnvironmentKey(int tier, int number);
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
