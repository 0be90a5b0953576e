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

/// Base of everything a handle can point at (scene objects and components). Registers itself in the
/// object table for its whole life; the table is what lets a `Ref` read empty once its target is gone.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectId Id() const { return id; }

    /// The live object with this id, or null.
    static Object* Find(ObjectId id);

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
