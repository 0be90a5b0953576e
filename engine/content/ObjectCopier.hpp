#pragma once

#include <memory>

namespace Engine {

class GameObject;
class World;

/// Deep copies of object trees for `World::Instantiate` and template instances in content: every object
/// and component with its described fields; references into the copied tree point at the copies.
class ObjectCopier {
public:
    /// A detached copy (in no scene, no lifecycle run yet). Throws `InvalidOperationError` when a
    /// component's type is not registered, as its fields could not be copied.
    static std::unique_ptr<GameObject> Copy(World& world, const GameObject& original);

private:
    class Impl;
};

} // namespace Engine
