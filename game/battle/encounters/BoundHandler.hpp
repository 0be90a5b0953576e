#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Lifecycle.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Ref.hpp"

#include <exception>
#include <string>

namespace Tessivar::Battle {

/// A handler for another object's event that calls `method` on `component`, ignoring the event's
/// arguments (subscribe it with the component as owner). An error it throws is logged with the
/// component's type and object instead of unwinding into the code that raised the event, whose own work
/// must go on.
template <class C> auto BindHandler(C& component, void (C::*method)(), std::string what) {
    return [self = Engine::Ref<C>(component), method, what = std::move(what)](auto&&...) {
        C* target = self.Get();
        if (!target)
            return;
        try {
            (target->*method)();
        } catch (const std::exception& e) {
            // The handler may have destroyed its own component: name it only while it lives.
            Engine::Log::Error(Engine::Lifecycle::DescribeFailure(what, self.Get(), e));
        }
    };
}

} // namespace Tessivar::Battle
