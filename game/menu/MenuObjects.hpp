#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

#include <vector>

namespace Tessivar::MainMenu {

/// Shows or hides every object of an authored list, in list order; entries that are gone are passed over.
inline void SetListActive(const std::vector<Engine::Ref<Engine::GameObject>>& list, bool active) {
    for (const Engine::Ref<Engine::GameObject>& entry : list)
        if (Engine::GameObject* object = entry.Get())
            object->SetActive(active);
}

/// Shows or hides the object of an authored component.
template <class T> void SetObjectActive(const Engine::Ref<T>& component, bool active) {
    component->Owner().SetActive(active);
}

} // namespace Tessivar::MainMenu
