#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace Engine::Nrbf {

/// The primitive kinds a stream can carry, numbered as on the wire (4 is unused there).
enum class PrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
};

/// A decimal number kept in its invariant text form ("-12.50"), as the stream carries it.
struct Decimal {
    std::string text;
    bool operator==(const Decimal&) const = default;
};

/// A duration in ticks of 100 ns.
struct TimeSpan {
    std::int64_t ticks = 0;
    bool operator==(const TimeSpan&) const = default;
};

/// How a date-time value relates to UTC; stored in its top two bits.
enum class DateTimeKind : std::uint8_t { Unspecified = 0, Utc = 1, Local = 2, LocalAmbiguous = 3 };

/// A date-time as its raw 64-bit value: ticks since 0001-01-01 in bits 0-61, the kind in bits 62-63.
struct DateTime {
    std::uint64_t raw = 0;

    /// The value for `ticks` (only bits 0-61 are kept) of the given kind.
    static DateTime FromTicks(std::int64_t ticks, DateTimeKind kind);
    /// Ticks of 100 ns since 00:00:00 on 1 January of year 1.
    std::int64_t Ticks() const;
    /// The kind held in the top two bits.
    DateTimeKind Kind() const;

    bool operator==(const DateTime&) const = default;
};

/// One primitive value; the alternative chosen is its primitive kind (char32_t is a Char code point).
using PrimitiveValue =
    std::variant<bool, std::uint8_t, char32_t, Decimal, double, std::int16_t, std::int32_t, std::int64_t,
                 std::int8_t, float, TimeSpan, DateTime, std::uint16_t, std::uint32_t, std::uint64_t>;

/// The primitive kind of a value.
PrimitiveType PrimitiveTypeOf(const PrimitiveValue& value);

/// The kind with this wire number, or nothing for a number that is no primitive kind of a member.
std::optional<PrimitiveType> PrimitiveTypeFromByte(std::uint8_t code);

/// The kind's name as the class library spells it ("Int32").
std::string_view PrimitiveTypeName(PrimitiveType type);

/// Fewest bytes a value of this kind takes on the wire (Char and Decimal vary in length).
std::size_t MinimumWireSize(PrimitiveType type);

/// The value in a readable form for messages ("Int32 3").
std::string DescribePrimitive(const PrimitiveValue& value);

/// Whether two values are the same kind with the same bits (so NaN equals NaN and -0 differs from +0).
bool SameBits(const PrimitiveValue& a, const PrimitiveValue& b);

} // namespace Engine::Nrbf
