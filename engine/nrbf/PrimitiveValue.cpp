#include "engine/nrbf/PrimitiveValue.hpp"

#include "engine/portability/BitCast.hpp"

#include <array>
#include <fmt/format.h>

namespace Engine::Nrbf {

namespace {

constexpr std::uint64_t TicksMask = (std::uint64_t{1} << 62) - 1;

// Indexed like the alternatives of `PrimitiveValue`.
constexpr std::array<PrimitiveType, std::variant_size_v<PrimitiveValue>> AlternativeTypes = {
    PrimitiveType::Boolean, PrimitiveType::Byte,   PrimitiveType::Char,     PrimitiveType::Decimal,
    PrimitiveType::Double,  PrimitiveType::Int16,  PrimitiveType::Int32,    PrimitiveType::Int64,
    PrimitiveType::SByte,   PrimitiveType::Single, PrimitiveType::TimeSpan, PrimitiveType::DateTime,
    PrimitiveType::UInt16,  PrimitiveType::UInt32, PrimitiveType::UInt64,
};

} // namespace

DateTime DateTime::FromTicks(std::int64_t ticks, DateTimeKind kind) {
    return {(static_cast<std::uint64_t>(ticks) & TicksMask) | (static_cast<std::uint64_t>(kind) << 62)};
}

std::int64_t DateTime::Ticks() const {
    return static_cast<std::int64_t>(raw & TicksMask);
}

DateTimeKind DateTime::Kind() const {
    return static_cast<DateTimeKind>(raw >> 62);
}

PrimitiveType PrimitiveTypeOf(const PrimitiveValue& value) {
    return AlternativeTypes[value.index()];
}

std::optional<PrimitiveType> PrimitiveTypeFromByte(std::uint8_t code) {
    if (code < 1 || code > 16 || code == 4) {
        return std::nullopt;
    }
    return static_cast<PrimitiveType>(code);
}

std::string_view PrimitiveTypeName(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Boolean:
        return "Boolean";
    case PrimitiveType::Byte:
        return "Byte";
    case PrimitiveType::Char:
        return "Char";
    case PrimitiveType::Decimal:
        return "Decimal";
    case PrimitiveType::Double:
        return "Double";
    case PrimitiveType::Int16:
        return "Int16";
    case PrimitiveType::Int32:
        return "Int32";
    case PrimitiveType::Int64:
        return "Int64";
    case PrimitiveType::SByte:
        return "SByte";
    case PrimitiveType::Single:
        return "Single";
    case PrimitiveType::TimeSpan:
        return "TimeSpan";
    case PrimitiveType::DateTime:
        return "DateTime";
    case PrimitiveType::UInt16:
        return "UInt16";
    case PrimitiveType::UInt32:
        return "UInt32";
    case PrimitiveType::UInt64:
        return "UInt64";
    }
    return "unknown";
}

std::size_t MinimumWireSize(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
        return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
        return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
        return 8;
    default:
        return 1;
    }
}

std::string DescribePrimitive(const PrimitiveValue& value) {
    auto text = std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, Decimal>) {
                return v.text;
            } else if constexpr (std::is_same_v<T, TimeSpan>) {
                return fmt::format("{} ticks", v.ticks);
            } else if constexpr (std::is_same_v<T, DateTime>) {
                return fmt::format("{} ticks, kind {}", v.Ticks(), static_cast<int>(v.Kind()));
            } else if constexpr (std::is_same_v<T, char32_t>) {
                return fmt::format("U+{:04X}", static_cast<std::uint32_t>(v));
            } else if constexpr (std::is_same_v<T, bool>) {
                return v ? "true" : "false";
            } else if constexpr (sizeof(T) == 1) {
                return fmt::format("{}", static_cast<int>(v));
            } else {
                return fmt::format("{}", v);
            }
        },
        value);
    return fmt::format("{} {}", PrimitiveTypeName(PrimitiveTypeOf(value)), text);
}

bool SameBits(const PrimitiveValue& a, const PrimitiveValue& b) {
    if (a.index() != b.index()) {
        return false;
    }
    if (const auto* x = std::get_if<double>(&a)) {
        return Engine::BitCast<std::uint64_t>(*x) == Engine::BitCast<std::uint64_t>(std::get<double>(b));
    }
    if (const auto* x = std::get_if<float>(&a)) {
        return Engine::BitCast<std::uint32_t>(*x) == Engine::BitCast<std::uint32_t>(std::get<float>(b));
    }
    return a == b;
}

} // namespace Engine::Nrbf
