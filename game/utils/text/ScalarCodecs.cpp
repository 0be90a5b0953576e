#include "engine/portability/FloatChars.hpp"
#include "game/utils/text/BuiltInCodecs.hpp"
#include "game/utils/text/CodecTable.hpp"
#include "game/utils/text/XmlCharacters.hpp"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Tessivar::Utils::Text {

namespace {

std::string_view TrimXmlSpace(std::string_view text) {
    constexpr std::string_view space = " \t\r\n";
    const auto first = text.find_first_not_of(space);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

/// Element names of the XML schema types, by size and signedness.
template <class T> const char* IntegerName() {
    constexpr bool isSigned = std::is_signed_v<T>;
    switch (sizeof(T)) {
    case 1:
        return isSigned ? "byte" : "unsignedByte";
    case 2:
        return isSigned ? "short" : "unsignedShort";
    case 4:
        return isSigned ? "int" : "unsignedInt";
    default:
        return isSigned ? "long" : "unsignedLong";
    }
}

template <class T> class IntegerCodec final : public TypedCodec<T> {
public:
    std::string ElementName() const override { return IntegerName<T>(); }
    void WriteXml(const void* value, pugi::xml_node element, TextWalk&) const override {
        element.text().set(std::to_string(this->Of(value)).c_str());
    }
    void ReadXml(const pugi::xml_node& element, void* value, TextWalk& walk) const override {
        std::string_view text = TrimXmlSpace(element.text().get());
        if (text.size() > 1 && text.front() == '+')
            text.remove_prefix(1);
        T parsed{};
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
        if (text.empty() || error != std::errc() || end != text.data() + text.size())
            walk.Fail("'" + std::string(element.text().get()) + "' is not a valid " + ElementName());
        this->Of(value) = parsed;
    }
    Json WriteJson(const void* value, TextWalk&) const override { return Json(this->Of(value)); }
    void ReadJson(const Json& json, void* value, TextWalk& walk) const override {
        if (!json.is_number_integer())
            walk.Fail("expected an integer, found " + JsonKindOf(json));
        const bool fits = json.is_number_unsigned() ? std::in_range<T>(json.get<std::uint64_t>())
                                                    : std::in_range<T>(json.get<std::int64_t>());
        if (!fits)
            walk.Fail("the integer " + json.dump() + " does not fit a " + ElementName());
        this->Of(value) = json.get<T>();
    }
};

/// Floating-point numbers in the shortest text that reads back to the same value; "NaN", "INF" and "-INF"
/// as in the XML schema, and in JSON (which has no such numbers) as the strings "NaN", "Infinity" and
/// "-Infinity".
template <class T> class FloatCodec final : public TypedCodec<T> {
public:
    std::string ElementName() const override { return std::is_same_v<T, float> ? "float" : "double"; }
    void WriteXml(const void* value, pugi::xml_node element, TextWalk&) const override {
        const T number = this->Of(value);
        if (std::isnan(number))
            element.text().set("NaN");
        else if (std::isinf(number))
            element.text().set(number > 0 ? "INF" : "-INF");
        else
            element.text().set(Shortest(number).c_str());
    }
    void ReadXml(const pugi::xml_node& element, void* value, TextWalk& walk) const override {
        const std::string_view text = TrimXmlSpace(element.text().get());
        if (auto special = Special(text)) {
            this->Of(value) = *special;
            return;
        }
        std::string_view digits = text;
        if (digits.size() > 1 && digits.front() == '+')
            digits.remove_prefix(1);
        T parsed{};
        const auto [end, error] = Engine::FromChars(digits.data(), digits.data() + digits.size(), parsed);
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
            !std::isfinite(parsed))
            walk.Fail("'" + std::string(element.text().get()) + "' is not a valid " + ElementName());
        this->Of(value) = parsed;
    }
    Json WriteJson(const void* value, TextWalk&) const override {
        const T number = this->Of(value);
        if (std::isnan(number))
            return "NaN";
        if (std::isinf(number))
            return number > 0 ? "Infinity" : "-Infinity";
        if constexpr (std::is_same_v<T, float>) {
            // The double nearest the float's shortest text prints as that text; the float itself would print
            // with the noise digits of its binary value.
            const std::string text = Shortest(number);
            double tidy = 0;
            Engine::FromChars(text.data(), text.data() + text.size(), tidy);
            return static_cast<float>(tidy) == number ? Json(tidy) : Json(static_cast<double>(number));
        } else {
            return Json(number);
        }
    }
    void ReadJson(const Json& json, void* value, TextWalk& walk) const override {
        if (json.is_string()) {
            const std::string text = json.get<std::string>();
            if (auto special = Special(text)) {
                this->Of(value) = *special;
                return;
            }
            walk.Fail("'" + text + "' is not a number");
        }
        if (!json.is_number())
            walk.Fail("expected a number, found " + JsonKindOf(json));
        const double number = json.get<double>();
        // Past the largest float by half a unit in the last place, a number would round to infinity.
        const double limit = static_cast<double>(std::numeric_limits<float>::max()) + std::ldexp(1.0, 103);
        if (std::is_same_v<T, float> && std::fabs(number) >= limit)
            walk.Fail("the number " + json.dump() + " does not fit a float");
        this->Of(value) = static_cast<T>(number);
    }

private:
    static std::string Shortest(T number) {
        char buffer[64];
        const auto result = Engine::ToChars(buffer, buffer + sizeof buffer, number);
        return std::string(buffer, result.ptr);
    }
    static std::optional<T> Special(std::string_view text) {
        if (text == "NaN")
            return std::numeric_limits<T>::quiet_NaN();
        if (text == "INF" || text == "Infinity")
            return std::numeric_limits<T>::infinity();
        if (text == "-INF" || text == "-Infinity")
            return -std::numeric_limits<T>::infinity();
        return std::nullopt;
    }
};

class BoolCodec final : public TypedCodec<bool> {
public:
    std::string ElementName() const override { return "boolean"; }
    void WriteXml(const void* value, pugi::xml_node element, TextWalk&) const override {
        element.text().set(Of(value) ? "true" : "false");
    }
    void ReadXml(const pugi::xml_node& element, void* value, TextWalk& walk) const override {
        const std::string_view text = TrimXmlSpace(element.text().get());
        if (text == "true" || text == "1")
            Of(value) = true;
        else if (text == "false" || text == "0")
            Of(value) = false;
        else
            walk.Fail("'" + std::string(element.text().get()) + "' is not a valid boolean");
    }
    Json WriteJson(const void* value, TextWalk&) const override { return Json(Of(value)); }
    void ReadJson(const Json& json, void* value, TextWalk& walk) const override {
        if (!json.is_boolean())
            walk.Fail("expected true or false, found " + JsonKindOf(json));
        Of(value) = json.get<bool>();
    }
};

class StringCodec final : public TypedCodec<std::string> {
public:
    std::string ElementName() const override { return "string"; }
    void WriteXml(const void* value, pugi::xml_node element, TextWalk& walk) const override {
        const std::string& text = Of(value);
        RequireXmlText(text, walk);
        element.text().set(text.c_str());
    }
    void ReadXml(const pugi::xml_node& element, void* value, TextWalk& walk) const override {
        Of(value) = TextOf(element, walk);
    }
    Json WriteJson(const void* value, TextWalk&) const override { return Json(Of(value)); }
    void ReadJson(const Json& json, void* value, TextWalk& walk) const override {
        if (!json.is_string())
            walk.Fail("expected a string, found " + JsonKindOf(json));
        Of(value) = json.get<std::string>();
    }
};

template <class... T> void AddIntegers(CodecTable& table) {
    (table.Add(std::make_unique<IntegerCodec<T>>()), ...);
}

} // namespace

void AddScalarCodecs(CodecTable& table) {
    AddIntegers<signed char, unsigned char, short, unsigned short, int, unsigned, long, unsigned long,
                long long, unsigned long long>(table);
    table.Add(std::make_unique<FloatCodec<float>>());
    table.Add(std::make_unique<FloatCodec<double>>());
    table.Add(std::make_unique<BoolCodec>());
    table.Add(std::make_unique<StringCodec>());
}

} // namespace Tessivar::Utils::Text
