#include "engine/core/Object.hpp"

namespace Engine {

namespace {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 0;
};

// Engine objects live on the main thread only, so the table needs no lock.
struct ObjectTable {
    std::vector<Slot> slots{Slot{}}; // index 0 stays unused: a zero id is the empty id
    std::vector<uint32_t> freeSlots;

    ObjectId Add(Object* object) {
        uint32_t index;
        if (freeSlots.empty()) {
            index = static_cast<uint32_t>(slots.size());
            slots.push_back({});
        } else {
            index = freeSlots.back();
            freeSlots.pop_back();
        }
        Slot& slot = slots[index];
        slot.object = object;
        if (++slot.generation == 0)
            slot.generation = 1;
        return {index, slot.generation};
    }

    void Remove(ObjectId id) {
        if (id.index == 0 || id.index >= slots.size())
            return;
        Slot& slot = slots[id.index];
        if (slot.generation != id.generation || slot.object == nullptr)
            return;
        slot.object = nullptr;
        freeSlots.push_back(id.index);
    }

    Object* Find(ObjectId id) const {
        if (id.index == 0 || id.index >= slots.size())
            return nullptr;
        const Slot& slot = slots[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }
};

ObjectTable& Table() {
    static ObjectTable table;
    return table;
}
} // namespace

Object::Object() : id(Table().Add(this)) {
}
Object::~Object() {
    Table().Remove(id);
}
void Object::Invalidate() {
    Table().Remove(id);
}
Object* Object::Find(ObjectId objectId) {
    return Table().Find(objectId);
}

} // namespace Engine
