#include "game/carrying/LooseItems.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "game/carrying/Collectable.h"
#include "game/state/StoredSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/core/Warning.h"
#include "platform/core/Wiring.h"

namespace {

// Every key is the level's own: a city keeps the items that lie in it.
std::string KeptKey() { return StoredKeys::LevelKey(StoredKeys::looseItemsKept); }
std::string SlotsKey() { return StoredKeys::LevelKey(StoredKeys::looseItemSlots); }
constexpr float kCentimetres = 100.0f;
constexpr float kEdgeMargin = 0.5f;  // a moved item lies this far inside the ground's edge

std::string EntryKey(size_t index, std::string_view field) {
    return StoredKeys::LevelKey(StoredKeys::LooseItemName(index, field));
}

// "L" + tier + "env" + number back into its two numbers; false for any other text.
bool ParseEnvironmentKey(const std::string& key, int32_t& tier, int32_t& number) {
    if (key.size() < 6 || key[0] != 'L' || key.compare(2, 3, "env") != 0) return false;
    if (key[1] < '0' || key[1] > '2') return false;
    const char* begin = key.data() + 5;
    const char* end = key.data() + key.size();
    const auto [last, error] = std::from_chars(begin, end, number);
    if (error != std::errc() || last != end || number < 0) return false;
    tier = key[1] - '0';
    return std::string(StoredKeys::EnvironmentKey(tier, number)) == key;
}

int32_t ToCentimetres(float metres) {
    const float cm = std::round(metres * kCentimetres);
    return static_cast<int32_t>(std::clamp(cm, -1.0e9f, 1.0e9f));
}

}  // namespace

bool LooseItems::Stored() { return StoredSettings::GetInt(KeptKey()) == 1; }

void LooseItems::Awake() {
    engine::RequireSet(*this, ground, "ground");
    for (const engine::Prefab& prefab : itemPrefabs) engine::RequireSet(*this, prefab, "itemPrefabs");
    Instance = this;
}

void LooseItems::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

int LooseItems::Restore() {
    const int32_t stored = StoredSettings::GetInt(SlotsKey());
    const int32_t slots = std::clamp(stored, int32_t{0}, static_cast<int32_t>(maxItems));
    int created = 0, moved = 0, unknownKind = 0;
    const int pastLimit = stored > slots ? stored - slots : 0;
    const float groundY = ground->position().y;
    for (int32_t i = 0; i < slots; ++i) {
        const size_t index = static_cast<size_t>(i);
        const int32_t kind = StoredSettings::GetInt(EntryKey(index, "Kind")) - 1;
        if (kind == -1) continue;  // a free entry
        if (kind < 0 || kind > 2) {
            ++unknownKind;
            continue;
        }
        glm::vec3 at(static_cast<float>(StoredSettings::GetInt(EntryKey(index, "X"))) / kCentimetres, groundY + 1.0f,
                     static_cast<float>(StoredSettings::GetInt(EntryKey(index, "Z"))) / kCentimetres);
        const glm::vec2 inside = OnTheGround({at.x, at.z});
        if (inside != glm::vec2(at.x, at.z)) ++moved;
        at.x = inside.x;
        at.z = inside.y;

        engine::GameObject& object =
            scene().Instantiate(itemPrefabs[static_cast<size_t>(kind)], at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        Collectable& item = *object.GetComponent<Collectable>();
        item.ground = ground;
        item.placedSettled = true;
        const int32_t tier = StoredSettings::GetInt(EntryKey(index, "Tier")) - 1;
        const int32_t number = StoredSettings::GetInt(EntryKey(index, "Object"));
        if (tier >= 0 && tier <= 2 && number >= 0) item.malzemeName = StoredKeys::EnvironmentKey(tier, number);
        // Each item keeps its entry, so a relaunch rewrites none of the keys.
        if (items_.size() <= index) items_.resize(index + 1);
        items_[index] = &item;
        ++created;
    }
    if (moved + unknownKind + pastLimit > 0)
        engine::Warn("stored loose items: " + std::to_string(moved) + " off the platform moved onto it, " +
                     std::to_string(unknownKind) + " of an unknown kind skipped, " + std::to_string(pastLimit) +
                     " past the " + std::to_string(maxItems) + " kept skipped");
    return created;
}

void LooseItems::Track(Collectable& item) {
    for (const auto& ref : items_)
        if (ref.get() == &item) return;
    for (size_t i = 0; i < items_.size(); ++i)
        if (!items_[i]) {
            items_[i] = &item;
            // A new item may sit where a destroyed one was: read it in full at the next pass.
            if (i < writtenFor_.size()) writtenFor_[i] = nullptr;
            return;
        }
    if (items_.size() < static_cast<size_t>(maxItems)) {
        items_.emplace_back(item);
        return;
    }
    if (maxItems > 0 && !full_.said())  // 0: the designer keeps none, nothing to say
        full_("more than " + std::to_string(maxItems) + " loose items on the platform; the save keeps " +
              std::to_string(maxItems) + " of them");
}

int LooseItems::count() const {
    return static_cast<int>(std::count_if(items_.begin(), items_.end(), [](const auto& ref) { return bool(ref); }));
}

glm::vec2 LooseItems::OnTheGround(glm::vec2 at) const {
    const glm::vec2 lo = glm::min(areaMin + kEdgeMargin, areaMax), hi = glm::max(areaMax - kEdgeMargin, lo);
    return glm::clamp(at, lo, hi);
}

void LooseItems::Place(const Collectable& item, Entry& entry) const {
    // An item still flying past the edge when the game quits comes back on the ground, quietly.
    const glm::vec3 at = item.transform().position();
    const glm::vec2 kept = OnTheGround({at.x, at.z});
    entry.x = ToCentimetres(kept.x);
    entry.z = ToCentimetres(kept.y);
}

LooseItems::Entry LooseItems::EntryOf(const Collectable& item) const {
    Entry e;
    e.kind = item.collectID;
    Place(item, e);
    ParseEnvironmentKey(item.malzemeName, e.tier, e.object);
    return e;
}

void LooseItems::LateUpdate() {
    // The first pass after a launch writes the whole list once, marking it kept.
    if (!Stored()) StoredSettings::SetInt(KeptKey(), 1);
    written_.resize(items_.size(), Entry{-2});  // -2: never written, differs from every entry
    writtenFor_.resize(items_.size(), nullptr);
    for (size_t i = 0; i < items_.size(); ++i) {
        Collectable* item = items_[i].get();
        if (item && item->inStack) {
            items_[i] = nullptr;
            item = nullptr;
        }
        if (!item) {
            writtenFor_[i] = nullptr;
            if (written_[i].kind != -1) Write(i, Entry{});
            continue;
        }
        // An item's kind and source never change: only a new one in the entry is read in full.
        Entry now = written_[i];
        if (writtenFor_[i] != item) {
            now = EntryOf(*item);
            writtenFor_[i] = item;
        } else {
            Place(*item, now);
        }
        if (now != written_[i]) Write(i, now);
    }
    // Trailing free entries need not be read back.
    int32_t slots = static_cast<int32_t>(items_.size());
    while (slots > 0 && !items_[static_cast<size_t>(slots - 1)]) --slots;
    if (slots != writtenSlots_) {
        StoredSettings::SetInt(SlotsKey(), slots);
        writtenSlots_ = slots;
    }
}

void LooseItems::Write(size_t index, const Entry& entry) {
    const Entry& old = written_[index];
    if (entry.kind != old.kind) StoredSettings::SetInt(EntryKey(index, "Kind"), entry.kind + 1);
    if (entry.kind >= 0) {
        if (entry.x != old.x || old.kind == -2) StoredSettings::SetInt(EntryKey(index, "X"), entry.x);
        if (entry.z != old.z || old.kind == -2) StoredSettings::SetInt(EntryKey(index, "Z"), entry.z);
        if (entry.tier != old.tier || old.kind == -2) StoredSettings::SetInt(EntryKey(index, "Tier"), entry.tier + 1);
        if (entry.object != old.object || old.kind == -2) StoredSettings::SetInt(EntryKey(index, "Object"), entry.object);
    }
    // A freed entry keeps its other keys in the store, so only its kind changes here.
    if (entry.kind == -1)
        written_[index].kind = -1;
    else
        written_[index] = entry;
}
