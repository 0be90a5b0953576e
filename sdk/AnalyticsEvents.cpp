#include "sdk/AnalyticsEvents.hpp"

#include "engine/portability/FloatChars.hpp"

#include <boost/describe/enum_to_string.hpp>
#include <charconv>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string_view>

namespace Sdk {

namespace {

using Json = nlohmann::ordered_json;

template <class E> std::string Name(E value) {
    return boost::describe::enum_to_string(value, "Unknown");
}

// A float widened to double prints its binary expansion (0.1f as 0.10000000149011612); going through the
// float's shortest decimal form keeps the number the caller meant.
double WidenShortest(float value) {
    char text[32];
    const auto result = Engine::ToChars(text, text + sizeof text - 1, value);
    *result.ptr = '\0';
    return std::strtod(text, nullptr);
}

Json ToJson(const ProgressionEvent& event) {
    return Json{
        {"category", "progression"}, {"status", Name(event.status)}, {"progression01", event.progression01}};
}

Json ToJson(const ResourceEvent& event) {
    return Json{{"category", "resource"},     {"flow", Name(event.flow)},
                {"currency", event.currency}, {"amount", WidenShortest(event.amount)},
                {"itemType", event.itemType}, {"itemId", event.itemId}};
}

Json ToJson(const AdEvent& event) {
    return Json{{"category", "ad"},
                {"action", Name(event.action)},
                {"adType", Name(event.adType)},
                {"adNetwork", event.adNetwork},
                {"placement", event.placement}};
}

} // namespace

std::string ToJsonLine(const Event& event) {
    const Json json = std::visit([](const auto& e) { return ToJson(e); }, event);
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

const char* CategoryOf(const Event& event) {
    static constexpr const char* names[] = {"progression", "resource", "ad"};
    return names[event.index()];
}

} // namespace Sdk
