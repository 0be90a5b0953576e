#include "engine/core/Math.hpp"
#include "engine/system/DateTime.hpp"
#include "game/utils/text/BuiltInCodecs.hpp"
#include "game/utils/text/CodecTable.hpp"

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Tessivar::Utils::Text {

namespace {

using Engine::DateTime;
using Engine::DateTimeKind;

constexpr std::int64_t TicksPerSecond = 10'000'000;
constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;

/// Reads `count` decimal digits at `at`, or nothing.
std::optional<int> Digits(std::string_view text, std::size_t at, std::size_t count) {
    if (at + count > text.size())
        return std::nullopt;
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

/// "yyyy-MM-ddTHH:mm:ss.fffffff" with "Z" for UTC and the offset from UTC ("+02:00") for local time, as the
/// XML schema writes date-times; an unspecified kind has no suffix.
std::string DateTimeText(const DateTime& value) {
    const auto parts = value.Parts();
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld", parts.year, parts.month,
                  parts.day, parts.hour, parts.minute, parts.second,
                  static_cast<long long>(value.Ticks() % TicksPerSecond));
    std::string text = buffer;
    if (value.Kind() == DateTimeKind::Utc) {
        text += 'Z';
    } else if (value.Kind() == DateTimeKind::Local) {
        std::int64_t offset = value.Ticks() - value.ToUniversalTime().Ticks();
        text += offset < 0 ? '-' : '+';
        offset = offset < 0 ? -offset : offset;
        const auto seconds = offset / TicksPerSecond;
        std::snprintf(buffer, sizeof buffer, "%02lld:%02lld", static_cast<long long>(seconds / 3600),
                      static_cast<long long>(seconds / 60 % 60));
        text += buffer;
        // Old local mean times are offset by odd seconds; keeping them keeps the value.
        if (seconds % 60 != 0) {
            std::snprintf(buffer, sizeof buffer, ":%02lld", static_cast<long long>(seconds % 60));
            text += buffer;
        }
    }
    return text;
}

std::optional<DateTime> ParseDateTime(std::string_view text) {
    const auto year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2),
               hour = Digits(text, 11, 2), minute = Digits(text, 14, 2), second = Digits(text, 17, 2);
    if (!year || !month || !day || !hour || !minute || !second || text[4] != '-' || text[7] != '-' ||
        text[10] != 'T' || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    std::size_t at = 19;
    std::int64_t fraction = 0;
    if (at < text.size() && text[at] == '.') {
        std::size_t digits = 0;
        for (++at; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, ++digits)
            if (digits < 7)
                fraction = fraction * 10 + (text[at] - '0');
        if (digits == 0)
            return std::nullopt;
        for (; digits < 7; ++digits)
            fraction *= 10;
    }
    const std::int64_t wall =
        DateTime::FromParts({*year, *month, *day, *hour, *minute, *second, 0}).Ticks() + fraction;
    const std::string_view zone = text.substr(at);
    if (zone.empty())
        return DateTime(wall);
    if (zone == "Z")
        return DateTime(wall, DateTimeKind::Utc);
    const auto hours = Digits(zone, 1, 2), minutes = Digits(zone, 4, 2);
    const bool withSeconds = zone.size() == 9;
    const auto seconds = withSeconds ? Digits(zone, 7, 2) : std::optional<int>(0);
    if ((zone[0] != '+' && zone[0] != '-') || !hours || !minutes || !seconds || zone[3] != ':' ||
        (zone.size() != 6 && !(withSeconds && zone[6] == ':')))
        return std::nullopt;
    const std::int64_t offset =
        (zone[0] == '-' ? -1 : 1) *
        (*hours * 60 * TicksPerMinute + *minutes * TicksPerMinute + *seconds * TicksPerSecond);
    // Through UTC, so that a moment in the repeated hour comes back on the right pass of the clock.
    return DateTime(wall - offset, DateTimeKind::Utc).ToLocalTime();
}

class DateTimeCodec final : public TypedCodec<DateTime> {
public:
    std::string ElementName() const override { return "dateTime"; }
    void WriteXml(const void* value, pugi::xml_node element, TextWalk&) const override {
        element.text().set(DateTimeText(Of(value)).c_str());
    }
    void ReadXml(const pugi::xml_node& element, void* value, TextWalk& walk) const override {
        const std::string text = element.text().get();
        std::optional<DateTime> parsed;
        try {
            parsed = ParseDateTime(text);
        } catch (const std::out_of_range&) {
            parsed.reset();
        }
        if (!parsed)
            walk.Fail("'" + text + "' is not a valid dateTime");
        Of(value) = *parsed;
    }
    /// As the engine's authored data writes them: {"ticks": 100 ns units since 0001-01-01, "kind": name}.
    Json WriteJson(const void* value, TextWalk&) const override {
        return Json{{"ticks", Of(value).Ticks()}, {"kind", Engine::ToString(Of(value).Kind())}};
    }
    void ReadJson(const Json& json, void* value, TextWalk& walk) const override {
        if (!json.is_object() || !json.contains("ticks") || !json["ticks"].is_number_integer())
            walk.Fail("expected {\"ticks\": number, \"kind\": name}, found " + JsonKindOf(json));
        const Json& ticks = json["ticks"];
        if (ticks.is_number_unsigned()
                ? ticks.get<std::uint64_t>() > DateTime::MaxTicks
                : (ticks.get<std::int64_t>() < 0 || ticks.get<std::int64_t>() > DateTime::MaxTicks))
            walk.Fail("the ticks " + ticks.dump() + " are out of range");
        DateTimeKind kind = DateTimeKind::Unspecified;
        if (json.contains("kind")) {
            const std::string name = json["kind"].is_string() ? json["kind"].get<std::string>() : "";
            if (name == "Utc")
                kind = DateTimeKind::Utc;
            else if (name == "Local")
                kind = DateTimeKind::Local;
            else if (name != "Unspecified")
                walk.Fail("the kind must be Unspecified, Utc or Local");
        }
        Of(value) = DateTime(ticks.get<std::int64_t>(), kind);
    }
};

/// Plain structures of float components, written like classes with one member per component.
template <class T, std::size_t N> class ComponentsCodec final : public TypedCodec<T> {
public:
    using Components = std::array<std::pair<const char*, float T::*>, N>;
    ComponentsCodec(const char* typeName, Components parts) : name(typeName), components(parts) {}

    std::string ElementName() const override { return name; }
    void WriteXml(const void* value, pugi::xml_node element, TextWalk& walk) const override {
        for (const auto& [member, pointer] : components) {
            WalkScope scope(walk, member);
            Float().WriteXml(&(this->Of(value).*pointer), element.append_child(member), walk);
        }
    }
    void ReadXml(const pugi::xml_node& element, void* value, TextWalk& walk) const override {
        for (const auto& [member, pointer] : components)
            if (pugi::xml_node child = element.child(member)) {
                WalkScope scope(walk, member);
                Float().ReadXml(child, &(this->Of(value).*pointer), walk);
            }
    }
    Json WriteJson(const void* value, TextWalk& walk) const override {
        Json out = Json::object();
        for (const auto& [member, pointer] : components) {
            WalkScope scope(walk, member);
            out[member] = Float().WriteJson(&(this->Of(value).*pointer), walk);
        }
        return out;
    }
    void ReadJson(const Json& json, void* value, TextWalk& walk) const override {
        if (!json.is_object())
            walk.Fail("expected an object, found " + JsonKindOf(json));
        for (const auto& [member, pointer] : components)
            if (auto it = json.find(member); it != json.end()) {
                WalkScope scope(walk, member);
                Float().ReadJson(*it, &(this->Of(value).*pointer), walk);
            }
    }

private:
    static const ValueCodec& Float() { return *CodecTable::Instance().Find(typeid(float)); }

    const char* name;
    Components components;
};

} // namespace

void AddEngineValueCodecs(CodecTable& table) {
    using namespace Engine;
    table.Add(std::make_unique<DateTimeCodec>());
    table.Add(std::make_unique<ComponentsCodec<Vector2, 2>>(
        "Vector2", ComponentsCodec<Vector2, 2>::Components{{{"x", &Vector2::x}, {"y", &Vector2::y}}}));
    table.Add(std::make_unique<ComponentsCodec<Vector3, 3>>(
        "Vector3", ComponentsCodec<Vector3, 3>::Components{
                       {{"x", &Vector3::x}, {"y", &Vector3::y}, {"z", &Vector3::z}}}));
    table.Add(std::make_unique<ComponentsCodec<Quaternion, 4>>(
        "Quaternion",
        ComponentsCodec<Quaternion, 4>::Components{
            {{"x", &Quaternion::x}, {"y", &Quaternion::y}, {"z", &Quaternion::z}, {"w", &Quaternion::w}}}));
    table.Add(std::make_unique<ComponentsCodec<Color, 4>>(
        "Color", ComponentsCodec<Color, 4>::Components{
                     {{"r", &Color::r}, {"g", &Color::g}, {"b", &Color::b}, {"a", &Color::a}}}));
}

} // namespace Tessivar::Utils::Text
