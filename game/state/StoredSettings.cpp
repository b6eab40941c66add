/*
 * Builds the key names and passes reads and writes on to the key-value store in use. Level keys
 * take their prefix from one process-wide string, so SetLevelPrefix has to run before LevelKey,
 * SaleLevel or EnvironmentKey is used for that level. IsLevelKey goes the other way and recognises
 * a level's keys under the prefix it is given.
 */
#include "game/state/StoredSettings.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <memory>

#include "platform/store/KeyValueStore.h"

namespace StoredKeys {

const std::vector<std::string_view>& Fixed() {
    static const std::vector<std::string_view> keys{money,     levelIndex,          level,
                                                    gameopened, saleLevel,          magnetRadiusLevel,
                                                    characterSpeedLevel, stackCapacityLevel, holeLevel,
                                                    holeSpeedLevel,      holeTimeLevel,      soundOff,
                                                    vibrationOff,        levelsCompleted};
    return keys;
}

namespace {
// A static inside the function is built on first use, so it is ready even if called during another
// file's static initialisation.
std::string& CurrentPrefix() {
    static std::string prefix;
    return prefix;
}

bool IsEnvironmentName(std::string_view name) {
    // The size test comes first: it guards the indexing and demands at least one digit, so "L1env"
    // fails. Tiers 0 to 2 pass.
    if (name.size() < 6 || name[0] != 'L' || name[1] < '0' || name[1] > '2' || name.substr(2, 3) != "env") return false;
    const std::string_view number = name.substr(5);
    // "L1env0" passes but "L1env07" does not, matching the decimal form EnvironmentKey writes.
    if (number.size() > 1 && number[0] == '0') return false;
    return std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
}
}  // namespace

void SetLevelPrefix(std::string prefix) { CurrentPrefix() = std::move(prefix); }
const std::string& LevelPrefix() { return CurrentPrefix(); }
std::string LevelKey(std::string_view name) { return CurrentPrefix() + std::string(name); }
std::string SaleLevel() { return LevelKey(saleLevel); }

std::string EnvironmentKey(int tier, int number) {
    return CurrentPrefix() + "L" + std::to_string(tier) + "env" + std::to_string(number);
}

std::string LooseItemName(size_t index, std::string_view field) {
    return "looseItem" + std::to_string(index) + std::string(field);
}

namespace {
bool IsLooseItemName(std::string_view name) {
    constexpr std::string_view kEntry = "looseItem";
    if (name == looseItemsKept || name == looseItemSlots) return true;
    // Only the first character after the entry name must be a digit; the field is not checked, so
    // "looseItem3Kind" passes. The cast is needed because isdigit is undefined for negative char
    // values.
    return name.starts_with(kEntry) && name.size() > kEntry.size() &&
           std::isdigit(static_cast<unsigned char>(name[kEntry.size()]));
}
}  // namespace

bool IsLevelKey(std::string_view key, std::string_view prefix) {
    // substr cuts at the key's end, so a key shorter than the prefix simply compares unequal.
    if (key.substr(0, prefix.size()) != prefix) return false;
    const std::string_view name = key.substr(prefix.size());
    return name == saleLevel || name == cityBuilt || name == citySeconds || name == citySwallowed ||
           IsEnvironmentName(name) || IsLooseItemName(name);
}

}  // namespace StoredKeys

namespace {
engine::KeyValueStore* g_store = nullptr;

engine::KeyValueStore& Fallback() {
    // One store for the whole process, so values written before a Bind can be read back.
    static std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::InMemory();
    return *store;
}
}  // namespace

int32_t SaturatingAdd(int32_t value, int32_t change) {
    // Added in 64 bits because 32-bit signed overflow is undefined: 2147483647 + 1 gives
    // 2147483648 here and is clamped back to 2147483647.
    const int64_t sum = static_cast<int64_t>(value) + change;
    return static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Keeps the bare pointer without owning it, so the store must outlive its use here. Binding null
// returns to the fallback.
void StoredSettings::Bind(engine::KeyValueStore* store) { g_store = store; }
engine::KeyValueStore& StoredSettings::Store() { return g_store ? *g_store : Fallback(); }
int32_t StoredSettings::GetInt(std::string_view key) { return Store().GetInt(std::string(key)); }
void StoredSettings::SetInt(std::string_view key, int32_t value) { Store().SetInt(std::string(key), value); }
void StoredSettings::AddInt(std::string_view key, int32_t change) { SetInt(key, SaturatingAdd(GetInt(key), change)); }
bool StoredSettings::HasKey(std::string_view key) { return Store().HasKey(std::string(key)); }
