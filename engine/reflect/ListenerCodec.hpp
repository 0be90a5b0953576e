#pragma once

#include "engine/core/Event.hpp"
#include "engine/reflect/Codec.hpp"

#include <optional>

namespace Engine::Reflect {

namespace Detail {
/// The call of `method` on `target` with the authored argument, or empty when there is no such method
/// taking that argument. A scene object offers "SetActive" with a bool.
std::function<void(Object&)> BindAuthoredCall(Object* target, const std::string& method,
                                              const nlohmann::json* argument);
/// Reads the list and defers each target; `add` receives the calls in authored order as they resolve.
void LoadAuthoredCalls(const nlohmann::json& j, LoadContext& c, std::function<void(AuthoredCall)> add);
} // namespace Detail

/// Authored listeners: `[{"target": {"ref": id}, "method": "Name", "argument"?: value}]`; the method is a
/// public method described on the target component's class.
template <class... Args> struct Codec<ListenerList<Args...>> {
    static void Load(ListenerList<Args...>& out, const nlohmann::json& j, LoadContext& c) {
        out.ClearAuthored();
        ListenerList<Args...>* slot = &out;
        Detail::LoadAuthoredCalls(j, c, [slot](AuthoredCall call) { slot->AddAuthored(std::move(call)); });
    }
    static void Copy(const ListenerList<Args...>& s, ListenerList<Args...>& t, CopyContext& c) {
        t.ClearAuthored();
        for (const auto& call : s.Authored())
            t.AddAuthored({c.Remap(call.target.Get()), call.invoke});
    }
};

} // namespace Engine::Reflect
