#pragma once
// Every scene thing (game object, transform, component) is an `Object` with a checked id.
//
// Ids are slot index + generation in one process-wide table, as in handle-based engines:
// index 0 is never used, so a zeroed id is null; a slot's generation goes up when its object
// dies, so an old id no longer matches. `Ref<T>` is built on that.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace engine {

struct ObjectId {
    uint32_t index = 0;       // slot index; 0 means null
    uint32_t generation = 0;  // must match the slot's generation to be valid
    bool operator==(const ObjectId&) const = default;
    explicit operator bool() const { return index != 0; }
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return id_; }

    // The live object behind `id`, or nullptr when it has been destroyed (or id is null).
    static Object* Lookup(ObjectId id) {
        if (id.index >= slotCount_) return nullptr;
        const Slot& slot = slots_[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }
    // How many objects are alive in the process (for the state summary and leak checks).
    static size_t LiveCount();

    // Gives this object a new id in the same slot: every id (and Ref) taken before reads as gone,
    // exactly as after a destroy, while the object itself lives on. Only the pool's despawn uses it
    // (platform/core/Despawn.h), so an old reference cannot reach an object's next life.
    void ReissueId() { id_.generation = ++slots_[id_.index].generation; }

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    // The table, mirrored here so that Lookup inlines: slot 0 is the null slot.
    static inline Slot* slots_ = nullptr;
    static inline uint32_t slotCount_ = 0;
    friend struct ObjectTable;

    ObjectId id_;
};

// Thrown when code reaches through a Ref whose object is gone (see Ref::operator->).
class DeadReferenceError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};
[[noreturn]] void ReportDeadReference(ObjectId id);

// A weak reference to a scene object. Unlike a reference-counted handle it never keeps its
// target alive: once the object is torn down (at the end of the frame that destroyed it) the
// reference reads as null. Hold these across frames; hold raw pointers only for the current call.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : id_(object ? object->id() : ObjectId{}) {}
    Ref(T& object) : id_(object.id()) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    // The object, or nullptr once it is gone: the form for code that tolerates a missing target.
    T* get() const { return static_cast<T*>(Object::Lookup(id_)); }
    // The object, which must be alive: reaching through a reference to a destroyed (or never
    // set) object is a programming error and stops with DeadReferenceError, not a wild read.
    T* operator->() const { return Alive(); }
    T& operator*() const { return *Alive(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return id_ == other.id_; }
    bool operator==(const T* other) const { return get() == other; }
    ObjectId id() const { return id_; }
    void reset() { id_ = {}; }

private:
    T* Alive() const {
        T* object = get();
        if (!object) [[unlikely]]
            ReportDeadReference(id_);
        return object;
    }
    ObjectId id_;
};

}  // namespace engine
