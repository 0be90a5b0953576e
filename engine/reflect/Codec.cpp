#include "engine/reflect/Codec.hpp"

namespace Engine::Reflect {

std::string JsonKind(const nlohmann::json& value) {
    switch (value.type()) {
    case nlohmann::json::value_t::null:
        return "null";
    case nlohmann::json::value_t::boolean:
        return "a boolean";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
        return "an integer";
    case nlohmann::json::value_t::number_float:
        return "a number";
    case nlohmann::json::value_t::string:
        return "a string";
    case nlohmann::json::value_t::array:
        return "a list";
    case nlohmann::json::value_t::object:
        return "an object";
    default:
        return "a value";
    }
}

namespace Detail {
void LoadFloats(float* out, std::size_t minCount, std::size_t maxCount, const nlohmann::json& j,
                LoadContext& c) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) {
        std::string count = minCount == maxCount
                                ? std::to_string(minCount)
                                : std::to_string(minCount) + " to " + std::to_string(maxCount);
        c.Fail("expected a list of " + count + " numbers, found " + JsonKind(j));
    }
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) {
            PathScope scope(c, std::to_string(i));
            c.Fail("expected a number, found " + JsonKind(j[i]));
        }
        out[i] = j[i].get<float>();
    }
}
} // namespace Detail

} // namespace Engine::Reflect
