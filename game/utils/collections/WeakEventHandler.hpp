#pragma once

#include "engine/core/Object.hpp"
#include "engine/core/Ref.hpp"
#include "game/utils/collections/CollectionErrors.hpp"

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <variant>

namespace Tessivar::Utils {

/// An event handler that calls a method on its target without keeping the target alive: once the target
/// is gone, raising the handler does nothing. The target is either shared (held by `std::shared_ptr`) or
/// an engine object (held through the engine's handle).
template <class TEventArgs> class WeakEventHandler {
public:
    /// The sender of an event, for identity only.
    using Sender = const void*;
    /// A callback that needs no target; it is always called.
    using Function = void (*)(Sender sender, const TEventArgs& e);

    /// Calls the member function `callback` on the shared `target` while it lives. Throws
    /// `ArgumentMissingError` for a null target or callback, which could never be called.
    template <class T, class M>
    requires std::is_member_function_pointer_v<M> && std::invocable<M, T&, Sender, const TEventArgs&>
    WeakEventHandler(const std::shared_ptr<T>& target, M callback)
        : targetReference(std::weak_ptr<void>(std::const_pointer_cast<std::remove_const_t<T>>(target))),
          method(BindMethod<T, Stored::AsItself>(callback)) {
        if (!target)
            throw ArgumentMissingError("target");
        if (callback == nullptr)
            throw ArgumentMissingError("callback");
    }

    /// Calls the member function `callback` on the engine object `target` while it lives. Throws
    /// `ArgumentMissingError` for a null callback.
    template <class T, class M>
    requires std::derived_from<T, Engine::Object> && std::is_member_function_pointer_v<M> &&
        std::invocable<M, T&, Sender, const TEventArgs&>
        WeakEventHandler(T& target, M callback)
        : targetReference(Engine::Ref<Engine::Object>(static_cast<Engine::Object*>(&target))),
          method(BindMethod<T, Stored::AsEngineObject>(callback)) {
        if (callback == nullptr)
            throw ArgumentMissingError("callback");
    }

    /// Always calls `function`: a callback without a target has nothing that could be gone. Throws
    /// `ArgumentMissingError` for a null function.
    explicit WeakEventHandler(Function function)
        : targetReference(std::monostate{}),
          method([function](void*, Sender sender, const TEventArgs& e) { function(sender, e); }) {
        if (function == nullptr)
            throw ArgumentMissingError("callback");
    }

    /// Raises the handler with itself as the sender.
    void Handler(const TEventArgs& e) const { Handler(this, e); }

    /// Calls the method on the target with (sender, e) if the target still exists; otherwise does nothing.
    void Handler(Sender sender, const TEventArgs& e) const {
        if (!method) // only a moved-from handler has none
            return;
        if (std::holds_alternative<std::monostate>(targetReference)) {
            method(nullptr, sender, e);
        } else if (const auto* shared = std::get_if<std::weak_ptr<void>>(&targetReference)) {
            // Held for the length of the call, so the target cannot go away under its own method.
            if (std::shared_ptr<void> target = shared->lock())
                method(target.get(), sender, e);
        } else if (Engine::Object* object = std::get<Engine::Ref<Engine::Object>>(targetReference).Get()) {
            method(object, sender, e);
        }
    }

private:
    using Method = std::function<void(void* target, Sender sender, const TEventArgs& e)>;
    using TargetReference = std::variant<std::monostate, std::weak_ptr<void>, Engine::Ref<Engine::Object>>;

    // How the target pointer handed to a bound method was stored: a shared target as its own pointer, an
    // engine object as its `Engine::Object` base.
    enum class Stored { AsItself, AsEngineObject };

    template <class T, Stored stored, class M> static Method BindMethod(M callback) {
        return [callback](void* target, Sender sender, const TEventArgs& e) {
            // The target was stored from a T, so casting back the way it went in gives the same object.
            T* typed;
            if constexpr (stored == Stored::AsEngineObject)
                typed = static_cast<T*>(static_cast<Engine::Object*>(target));
            else
                typed = static_cast<T*>(target);
            std::invoke(callback, *typed, sender, e);
        };
    }

    TargetReference targetReference;
    Method method;
};

} // namespace Tessivar::Utils
