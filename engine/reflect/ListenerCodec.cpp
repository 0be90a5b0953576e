#include "engine/reflect/ListenerCodec.hpp"

#include "engine/core/Component.hpp"
#include "engine/reflect/Registry.hpp"

namespace Engine::Reflect::Detail {

std::function<void(Object&)> BindAuthoredCall(Object* target, const std::string& method,
                                              const nlohmann::json* argument) {
    if (dynamic_cast<GameObject*>(target)) {
        if (method != "SetActive" || !argument || !argument->is_boolean())
            return {};
        bool active = argument->get<bool>();
        return [active](Object& o) {
            static_cast<GameObject&>(o).SetActive(active);
        };
    }
    auto* component = dynamic_cast<Component*>(target);
    if (!component)
        return {};
    const TypeInfo* type = Registry::Instance().Find(typeid(*component));
    const MethodInfo* info = type ? type->FindMethod(method) : nullptr;
    if (!info)
        return {};
    std::function<void(void*)> call = info->bind(argument);
    if (!call)
        return {};
    const TypeInfo* declaring = info->declaringType;
    return [declaring, call](Object& o) {
        call(declaring->fromComponent(&static_cast<Component&>(o)));
    };
}

void LoadAuthoredCalls(const nlohmann::json& j, LoadContext& c, std::function<void(AuthoredCall)> add) {
    if (!j.is_array())
        c.Fail("expected a list of listeners, found " + JsonKind(j));
    for (std::size_t i = 0; i < j.size(); ++i) {
        PathScope item(c, std::to_string(i));
        const nlohmann::json& entry = j[i];
        if (!entry.is_object() || !entry.contains("target") || !entry.contains("method") ||
            !entry["method"].is_string())
            c.Fail("expected {\"target\": {\"ref\": id}, \"method\": name}");
        for (const auto& [key, value] : entry.items())
            if (key != "target" && key != "method" && key != "argument") {
                PathScope scope(c, key);
                c.Fail("unknown key '" + key + "'");
            }
        const nlohmann::json& target = entry["target"];
        if (!target.is_object() || target.size() != 1 || !target.contains("ref") ||
            !target["ref"].is_string()) {
            PathScope scope(c, "target");
            c.Fail("expected {\"ref\": id}");
        }
        std::string method = entry["method"].get<std::string>();
        std::optional<nlohmann::json> argument;
        if (entry.contains("argument"))
            argument = entry["argument"];
        PathScope scope(c, "target");
        c.DeferReference({ReferenceName::Kind::Local, target["ref"].get<std::string>()},
                         "target with a public method '" + method + "' taking that argument",
                         [add, method, argument](Object* resolved) {
                             auto invoke =
                                 BindAuthoredCall(resolved, method, argument ? &*argument : nullptr);
                             if (!invoke)
                                 return false;
                             add({resolved, std::move(invoke)});
                             return true;
                         });
    }
}

} // namespace Engine::Reflect::Detail
