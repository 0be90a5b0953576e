#include "game/utils/reflection/ScalarConversion.hpp"

#include "game/utils/collections/CollectionErrors.hpp"
#include "game/utils/reflection/DateText.hpp"
#include "game/utils/reflection/NumberText.hpp"
#include "game/utils/reflection/ReflectionErrors.hpp"
#include "game/utils/reflection/TypeNames.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fmt/format.h>
#include <limits>
#include <type_traits>

namespace Tessivar::Utils::Detail {

namespace {

struct KindRange {
    bool isSigned;
    std::int64_t min;
    std::uint64_t max;
};

KindRange RangeOf(ScalarKind kind) {
    switch (kind) {
    case ScalarKind::Int8:
        return {true, INT8_MIN, INT8_MAX};
    case ScalarKind::Int16:
        return {true, INT16_MIN, INT16_MAX};
    case ScalarKind::Int32:
        return {true, INT32_MIN, INT32_MAX};
    case ScalarKind::Int64:
        return {true, INT64_MIN, INT64_MAX};
    case ScalarKind::UInt8:
        return {false, 0, UINT8_MAX};
    case ScalarKind::UInt16:
        return {false, 0, UINT16_MAX};
    case ScalarKind::UInt32:
        return {false, 0, UINT32_MAX};
    default:
        return {false, 0, UINT64_MAX};
    }
}

const char* KindName(ScalarKind kind) {
    constexpr const char* names[] = {"bool",   "int8",   "int16",   "int32",   "int64",  "uint8",    "uint16",
                                     "uint32", "uint64", "float32", "float64", "string", "date-time"};
    return names[static_cast<int>(kind)];
}

[[noreturn]] void ThrowOverflow(const std::string& value, ScalarKind kind) {
    throw ArithmeticOverflowError(fmt::format("{} is outside the range of {}", value, KindName(kind)));
}

Scalar FitSigned(std::int64_t value, ScalarKind kind) {
    const KindRange range = RangeOf(kind);
    if (range.isSigned) {
        if (value < range.min || value > static_cast<std::int64_t>(range.max))
            ThrowOverflow(std::to_string(value), kind);
        return value;
    }
    if (value < 0 || static_cast<std::uint64_t>(value) > range.max)
        ThrowOverflow(std::to_string(value), kind);
    return static_cast<std::uint64_t>(value);
}

Scalar FitUnsigned(std::uint64_t value, ScalarKind kind) {
    if (value <= static_cast<std::uint64_t>(INT64_MAX))
        return FitSigned(static_cast<std::int64_t>(value), kind);
    if (RangeOf(kind).isSigned || value > RangeOf(kind).max)
        ThrowOverflow(std::to_string(value), kind);
    return value;
}

double RoundHalfToEven(double value) {
    const double floor = std::floor(value);
    const double rest = value - floor;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(floor, 2.0) != 0.0))
        return floor + 1.0;
    return floor;
}

template <class F> Scalar FitFloating(F value, ScalarKind kind) {
    const double rounded = RoundHalfToEven(static_cast<double>(value));
    const KindRange range = RangeOf(kind);
    // The upper bound is exclusive and one past the maximum, which doubles hold exactly for every width
    // (2^63 and 2^64 for the 64-bit kinds); NaN fails both comparisons.
    const double below = static_cast<double>(range.min);
    const double above = static_cast<double>(range.max) + 1.0;
    if (!(rounded >= below && rounded < above))
        ThrowOverflow(FormatNumber(static_cast<double>(value), InvariantNumberFormat()), kind);
    if (range.isSigned)
        return static_cast<std::int64_t>(rounded);
    return static_cast<std::uint64_t>(rounded);
}

Scalar FitWholeNumber(const WholeNumber& number, ScalarKind kind) {
    if (!number.negative || number.magnitude == 0)
        return FitUnsigned(number.magnitude, kind);
    constexpr std::uint64_t lowest = static_cast<std::uint64_t>(INT64_MAX) + 1;
    if (number.magnitude > lowest)
        ThrowOverflow("-" + std::to_string(number.magnitude), kind);
    const std::int64_t value =
        number.magnitude == lowest ? INT64_MIN : -static_cast<std::int64_t>(number.magnitude);
    return FitSigned(value, kind);
}

bool ParseBool(std::string_view original) {
    const std::string_view text = TrimWhiteSpace(original);
    auto is = [&](std::string_view word) {
        return std::equal(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        });
    };
    if (is("True"))
        return true;
    if (is("False"))
        return false;
    throw TextFormatError(fmt::format("\"{}\" is not a bool", original));
}

class Converter {
public:
    Converter(ScalarKind target_, std::type_index source_) : target(target_), source(source_) {}

    Scalar operator()(bool value) const {
        if (target == ScalarKind::Text)
            return std::string(value ? "True" : "False");
        if (target == ScalarKind::Date)
            Invalid();
        return Number(std::int64_t{value ? 1 : 0});
    }
    Scalar operator()(std::int64_t value) const { return Whole(value); }
    Scalar operator()(std::uint64_t value) const { return Whole(value); }
    Scalar operator()(float value) const { return Floating(value); }
    Scalar operator()(double value) const { return Floating(value); }
    Scalar operator()(const std::string& text) const {
        switch (target) {
        case ScalarKind::Text:
            return text;
        case ScalarKind::Bool:
            return ParseBool(text);
        case ScalarKind::Float32:
            return ParseFloat(text, CurrentNumberFormat());
        case ScalarKind::Float64:
            return ParseDouble(text, CurrentNumberFormat());
        case ScalarKind::Date:
            return ParseDateTime(text);
        default:
            return FitWholeNumber(ParseWholeNumber(text), target);
        }
    }
    Scalar operator()(const Engine::DateTime& value) const {
        if (target == ScalarKind::Text)
            return FormatDateTime(value, GeneralDateFormat);
        if (target == ScalarKind::Date)
            return value;
        Invalid();
    }

private:
    template <class I> Scalar Whole(I value) const {
        if (target == ScalarKind::Text)
            return std::to_string(value);
        if (target == ScalarKind::Date)
            Invalid();
        return Number(value);
    }
    template <class I> Scalar Number(I value) const {
        if (target == ScalarKind::Bool)
            return value != 0;
        if (target == ScalarKind::Float32)
            return static_cast<float>(value);
        if (target == ScalarKind::Float64)
            return static_cast<double>(value);
        if constexpr (std::is_signed_v<I>)
            return FitSigned(value, target);
        else
            return FitUnsigned(value, target);
    }
    template <class F> Scalar Floating(F value) const {
        if (target == ScalarKind::Text)
            return FormatNumber(value, CurrentNumberFormat());
        if (target == ScalarKind::Date)
            Invalid();
        if (target == ScalarKind::Bool)
            return value != 0; // NaN is not zero, so it reads as true
        if (target == ScalarKind::Float32)
            return static_cast<float>(value);
        if (target == ScalarKind::Float64)
            return static_cast<double>(value);
        return FitFloating(value, target);
    }
    [[noreturn]] void Invalid() const {
        throw InvalidConversionError(
            fmt::format("Cannot convert {} to {}", TypeName(source), KindName(target)));
    }

    ScalarKind target;
    std::type_index source;
};

} // namespace

Scalar ConvertScalar(const Scalar& value, ScalarKind target, std::type_index source) {
    return std::visit(Converter(target, source), value);
}

std::string CannotConvertMessage(std::type_index source, std::type_index target) {
    return fmt::format("Cannot convert {} to {}", TypeName(source), TypeName(target));
}

} // namespace Tessivar::Utils::Detail
