#pragma once
// The items lying loose on the character platform, kept in the save: they came from swallowed
// objects that never come back, so losing them on a relaunch would lose progress.
//
// Every item that comes alive on the platform joins the list on its first frame (Track) and
// leaves it when a stack takes it or it is destroyed; an item thrown off a stack joins again
// when it comes alive in its throw. After every update of a frame (LateUpdate) the entries whose
// kind, place or source changed are written to the store, so the list lands in the frame's commit
// together with everything else the frame wrote. At a launch the builder puts the stored list back
// (Restore): each item lies settled where it lay, with its source object's stored counter.
//
// Stored keys: "looseItemsKept" is 1 once a list has been written (a save without it gets the
// start scatter instead); "looseItemSlots" is the number of entries; entry i is
// "looseItem<i>Kind" (kind + 1; 0 is a free entry), "looseItem<i>X" and "looseItem<i>Z" (the
// world position in centimetres), "looseItem<i>Tier" (source tier + 1; 0: no source) and
// "looseItem<i>Object" (the source's object number).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Prefab.h"
#include "platform/core/Warning.h"

namespace engine {
class Transform;
}
class Collectable;

class LooseItems : public engine::Component {
public:
    static inline LooseItems* Instance = nullptr;

    // --- set by the builder --------------------------------------------------------------------
    engine::Ref<engine::Transform> ground;  // required: restored items float one unit above it
    // The ground's extent (world x and z): a stored item outside it is moved onto it.
    glm::vec2 areaMin{0.0f}, areaMax{0.0f};
    int maxItems = 400;                      // entries kept; a longer stored list is cut here
    std::array<engine::Prefab, 3> itemPrefabs;  // required: wood, plastic, iron

    // A list has been stored (false on a first launch: the platform gets its start scatter).
    static bool Stored();
    // Creates the stored items, settled where they lay; call it inside the scene's build. Entries
    // of an unknown kind or past maxItems are skipped and places off the ground moved onto it, with
    // one line on stderr for the whole list. Returns the number of items created.
    int Restore();
    // Called by an item on its first frame: it lies loose from now on until a stack takes it.
    void Track(Collectable& item);
    // Items in the list now (picked-up and destroyed ones drop out at the next LateUpdate).
    int count() const;

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct Entry {
        int32_t kind = -1;  // -1: a free entry
        int32_t x = 0, z = 0;  // centimetres
        int32_t tier = -1, object = 0;  // the source; tier -1: none
        bool operator==(const Entry&) const = default;
    };
    Entry EntryOf(const Collectable& item) const;
    void Place(const Collectable& item, Entry& entry) const;  // the item's place, kept on the ground
    glm::vec2 OnTheGround(glm::vec2 at) const;
    void Write(size_t index, const Entry& entry);

    std::vector<engine::Ref<Collectable>> items_;  // one per entry; empty: a free entry
    std::vector<Entry> written_;                   // what the store holds for each entry
    std::vector<const Collectable*> writtenFor_;   // the item each written entry describes (identity only)
    int32_t writtenSlots_ = -1;
    engine::WarnOnce full_;
};
