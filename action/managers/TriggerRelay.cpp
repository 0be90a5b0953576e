#include "action/managers/TriggerRelay.hpp"

#include "engine/physics/Collider.hpp"

namespace TopDown {

void TriggerRelay::OnTriggerEnter(Engine::Collider& other) {
    Relay(onEnter, other);
}

void TriggerRelay::OnTriggerStay(Engine::Collider& other) {
    Relay(onStay, other);
}

void TriggerRelay::OnTriggerExit(Engine::Collider& other) {
    Relay(onExit, other);
}

void TriggerRelay::Relay(const Engine::ListenerList<Engine::GameObject&>& list,
                         Engine::Collider& other) const {
    if (!triggerLayers.Contains(other.Layer()))
        return;
    // Reports also reach an object that walks into someone else's trigger; only an own trigger area counts.
    bool ownArea = false;
    for (Engine::Collider* collider : Owner().GetComponents<Engine::Collider>())
        ownArea = ownArea || (collider->isTrigger && collider->Enabled());
    if (ownArea)
        list.Invoke(other.Owner());
}

} // namespace TopDown
