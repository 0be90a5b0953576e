#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

/// Identifies an engine object: a slot index plus the slot's generation when the object took it.
/// A stale id (its object destroyed) never matches again, because the slot's generation moves on.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0; // 0 never names a live object
    friend bool operator==(ObjectId, ObjectId) = default;
};

class Object;

namespace Detail {
/// The live objects by slot. Engine objects live on the main thread only, so the table needs no lock.
struct ObjectTable {
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 0;
    };
    // Slot 0 stays unused once the first object came: a zero id is the empty id.
    std::vector<Slot> slots;
    std::vector<uint32_t> freeSlots;

    ObjectId Add(Object* object);
    void Remove(ObjectId id);
    Object* Find(ObjectId id) const {
        if (id.index >= slots.size())
            return nullptr;
        const Slot& slot = slots[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }
};
// In the header, so that the handle look-up every frame makes is inlined where it is used.
inline ObjectTable objectTable;
} // namespace Detail

/// Base of everything a handle can point at (scene objects and components). Registers itself in the
/// object table for its whole life; the table is what lets a `Ref` read empty once its target is gone.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectId Id() const { return id; }

    /// The live object with this id, or null.
    static Object* Find(ObjectId id) { return Detail::objectTable.Find(id); }

protected:
    Object();

private:
    friend class World;
    /// Makes every handle to this object read empty now, ahead of the memory going (destroy-now
    /// inside a call stack that still runs code of the object).
    void Invalidate();

    ObjectId id;
};

} // namespace Engine
