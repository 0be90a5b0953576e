#pragma once

#include "engine/reflect/Codec.hpp"
#include "engine/system/DateTime.hpp"

namespace Engine::Reflect {

/// Date-times in authored data: {"ticks": <100 ns units since 0001-01-01>, "kind":
/// "Unspecified"|"Utc"|"Local"}.
template <> struct Codec<DateTime> {
    static void Load(DateTime& out, const nlohmann::json& j, LoadContext& c) {
        if (!j.is_object() || !j.contains("ticks") || !j["ticks"].is_number_integer())
            c.Fail("expected {\"ticks\": number, \"kind\": name}, found " + JsonKind(j));
        std::int64_t ticks = j["ticks"].get<std::int64_t>();
        if (ticks < 0 || ticks > DateTime::MaxTicks)
            c.Fail("the ticks are out of range");
        DateTimeKind kind = DateTimeKind::Unspecified;
        if (j.contains("kind")) {
            const std::string name = j["kind"].is_string() ? j["kind"].get<std::string>() : "";
            if (name == "Utc")
                kind = DateTimeKind::Utc;
            else if (name == "Local")
                kind = DateTimeKind::Local;
            else if (name != "Unspecified")
                c.Fail("the kind must be Unspecified, Utc or Local");
        }
        out = DateTime(ticks, kind);
    }
    static void Copy(const DateTime& s, DateTime& t, CopyContext&) { t = s; }
};

} // namespace Engine::Reflect
