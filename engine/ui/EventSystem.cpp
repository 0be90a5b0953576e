#include "engine/ui/EventSystem.hpp"

#include "engine/core/World.hpp"

namespace Engine {

EventSystem* EventSystem::Current(World& world) {
    return world.FindObjectOfType<EventSystem>();
}

} // namespace Engine
