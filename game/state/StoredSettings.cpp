/*
 * Routes every read and write through Store(), which picks the bound store or the in-memory one
 * anew on each call. A Bind therefore takes effect at the next access, and values written before
 * it are not carried over. AddInt is a read followed by a write through the same path.
 */
#include "game/state/StoredSettings.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "platform/store/KeyValueStore.h"

namespace StoredKeys {

const std::vector<std::string_view>& Fixed() {
    static const std::vector<std::string_view> keys{money,     levelIndex,          level,
                                                    gameopened, saleLevel,          magnetRadiusLevel,
                                                    characterSpeedLevel, stackCapacityLevel, holeLevel,
                                                    holeSpeedLevel,      holeTimeLevel,      soundOff,
                                                    vibrationOff};
    return keys;
}

// The text between the numbers keeps pairs apart: (1, 12) gives "L1env12" and (11, 2) gives
// "L11env2".
std::string EnvironmentKey(int tier, int number) {
    return "L" + std::to_string(tier) + "env" + std::to_string(number);
}

}  // namespace StoredKeys

namespace {
engine::KeyValueStore* g_store = nullptr;

engine::KeyValueStore& Fallback() {
    static std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::InMemory();
    return *store;
}
}  // namespace

int32_t SaturatingAdd(int32_t value, int32_t change) {
    // Widening comes before the addition because signed 32-bit overflow is undefined. 2147483647 +
    // 1 becomes 2147483648 here and is clamped back to 2147483647.
    const int64_t sum = static_cast<int64_t>(value) + change;
    return static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Only the pointer is kept, so the caller must keep the store alive while it is bound. Passing
// null returns to the in-memory store.
void StoredSettings::Bind(engine::KeyValueStore* store) { g_store = store; }
engine::KeyValueStore& StoredSettings::Store() { return g_store ? *g_store : Fallback(); }
int32_t StoredSettings::GetInt(std::string_view key) { return Store().GetInt(std::string(key)); }
void StoredSettings::SetInt(std::string_view key, int32_t value) { Store().SetInt(std::string(key), value); }
void StoredSettings::AddInt(std::string_view key, int32_t change) { SetInt(key, SaturatingAdd(GetInt(key), change)); }
bool StoredSettings::HasKey(std::string_view key) { return Store().HasKey(std::string(key)); }
