#include "engine/ui/EventSystem.hpp"

#include "engine/core/Ref.hpp"
#include "engine/core/World.hpp"

namespace Engine {

EventSystem* EventSystem::Current(World& world) {
    return world.FindObjectOfType<EventSystem>();
}

Guard EventSystem::SuspendInput() {
    ++suspensions;
    SetEnabled(false);
    return Guard([self = Ref<EventSystem>(this)] {
        if (EventSystem* system = self.Get(); system && --system->suspensions == 0)
            system->SetEnabled(true);
    });
}

} // namespace Engine
