#pragma once

#include <cstdint>
#include <string_view>

namespace Engine::Nrbf {

/// The record kinds of a stream, numbered as on the wire.
enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
    MethodCall = 21,
    MethodReturn = 22,
};

/// The record kind's name ("ClassWithId"), or empty for a number that is no record kind.
std::string_view RecordTypeName(std::uint8_t code);

/// Deepest nesting of records inside records that the writer produces and the reader accepts by default.
inline constexpr unsigned DefaultMaxDepth = 64;

} // namespace Engine::Nrbf
