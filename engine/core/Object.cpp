#include "engine/core/Object.hpp"

namespace Engine {

namespace Detail {
ObjectId ObjectTable::Add(Object* object) {
    if (slots.empty())
        slots.emplace_back(); // slot 0, whose generation 0 matches only the empty id, and holds no object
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

void ObjectTable::Remove(ObjectId id) {
    if (id.index == 0 || id.index >= slots.size())
        return;
    Slot& slot = slots[id.index];
    if (slot.generation != id.generation || slot.object == nullptr)
        return;
    slot.object = nullptr;
    freeSlots.push_back(id.index);
}
} // namespace Detail

Object::Object() : id(Detail::objectTable.Add(this)) {
}
Object::~Object() {
    Detail::objectTable.Remove(id);
}
void Object::Invalidate() {
    Detail::objectTable.Remove(id);
}

} // namespace Engine
