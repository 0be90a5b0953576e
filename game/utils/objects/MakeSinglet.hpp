#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/World.hpp"

namespace Tessivar::Utils {

/// Whether a kept singleton is marked to survive scene loads.
enum class SurviveLoads { Yes, No };

/// True when `obj` may stay as the only active instance of its class T. Otherwise the newcomer's object
/// is destroyed at once (within the call) and the instance that was there first stays.
template <class T> bool MakeSinglet(T& obj, SurviveLoads survive = SurviveLoads::Yes) {
    Engine::World& world = obj.GetWorld();
    for (T* other : world.FindObjectsOfType<T>())
        if (other != &obj) {
            world.DestroyNow(obj.Owner());
            return false;
        }
    if (survive == SurviveLoads::Yes)
        world.MarkSurviveLoads(obj.Owner());
    return true;
}

} // namespace Tessivar::Utils
