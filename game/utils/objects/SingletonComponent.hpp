#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/World.hpp"
#include "engine/reflect/Registry.hpp"
#include "game/utils/objects/MakeSinglet.hpp"

#include <fmt/format.h>
#include <string>

namespace Tessivar::Utils {

/// A scene component of which one instance lives: the first survives scene loads, later copies destroy
/// themselves in their creation step. `Instance()` finds it, or makes one on an object named "[T]".
template <class T> class SingletonComponent : public Engine::Component {
public:
    static T& Instance() {
        if (T* stored = instance.Get())
            return *stored;
        Engine::World& world = Engine::World::Current();
        if (T* found = world.FindObjectOfType<T>()) {
            instance = found;
            return *found;
        }
        Engine::GameObject& object = world.CreateObject("[" + SimpleName() + "]");
        T& made = object.AddComponent<T>();
        instance = &made;
        return made;
    }

protected:
    /// Derived classes extend this and call it first.
    void OnCreate() override {
        if (Owner().Parent())
            Owner().SetParent(nullptr);
        const std::string name = Owner().name;
        if (!MakeSinglet(static_cast<T&>(*this), SurviveLoads::Yes))
            Engine::Log::Warning(fmt::format("Found another Singleton {} on the scene! {} was destroyed!",
                                             QualifiedName(), name));
    }

    /// False once this copy destroyed itself in its creation step: derived steps stop there.
    bool IsKept() const { return static_cast<bool>(Engine::Ref<const Engine::Object>(this)); }

private:
    static std::string QualifiedName() {
        const auto* type = Engine::Reflect::Registry::Instance().Find(typeid(T));
        return type ? type->name : Engine::TypeNameOf(typeid(T));
    }
    static std::string SimpleName() {
        std::string name = QualifiedName();
        auto cut = name.find_last_of(".+:");
        return cut == std::string::npos ? name : name.substr(cut + 1);
    }
    static inline Engine::Ref<T> instance;
};

} // namespace Tessivar::Utils
