/*
 * Gives out slots of one process-wide table and takes them back, so that an id can be checked by
 * index and generation without touching the object. Freed slots are reused before the table grows.
 */
#include "platform/core/Object.h"

#include <cassert>
#include <string>

namespace engine {

// Slot 0 is the null slot and is never handed out.
struct ObjectTable {
    std::vector<Object::Slot> slots{Object::Slot{}};
    std::vector<uint32_t> freeSlots;
    size_t live = 0;
    // Must follow whatever makes slots grow: push_back can move the storage, and Lookup would go
    // on reading through the old pointer.
    void Publish() {
        Object::slots_ = slots.data();
        Object::slotCount_ = static_cast<uint32_t>(slots.size());
    }
};

namespace {
ObjectTable& Table() {
    static ObjectTable table;
    return table;
}
}  // namespace

Object::Object() {
    ObjectTable& table = Table();
    uint32_t index;
    if (!table.freeSlots.empty()) {
        index = table.freeSlots.back();
        table.freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(table.slots.size());
        table.slots.push_back(Slot{});
        table.Publish();
    }
    table.slots[index].object = this;
    id_ = ObjectId{index, table.slots[index].generation};
    ++table.live;
}

Object::~Object() {
    ObjectTable& table = Table();
    Slot& slot = table.slots[id_.index];
    assert(slot.object == this);
    slot.object = nullptr;
    // Ids taken before now miss: one with generation 1 fails against 2, even when the slot is
    // handed out again.
    ++slot.generation;
    table.freeSlots.push_back(id_.index);
    --table.live;
}

size_t Object::LiveCount() { return Table().live; }


}  // namespace engine

namespace engine {

void ReportDeadReference(ObjectId id) {
    throw DeadReferenceError(id ? "a Ref was used after its object (slot " + std::to_string(id.index) +
                                      ") was destroyed; use get() where the object may be gone"
                                : "a Ref was used before it was set; use get() where it may be empty");
}

}  // namespace engine
