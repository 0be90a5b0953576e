#pragma once

#include "engine/nrbf/RecordType.hpp"

#include <bit>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

namespace NrbfTests {

/// Builds stream bytes by hand, independently of the library's writer, for expected output and for
/// streams the writer would never produce.
class ByteBuilder {
public:
    ByteBuilder& U8(std::uint8_t value) {
        bytes.push_back(value);
        return *this;
    }
    ByteBuilder& Record(Engine::Nrbf::RecordType type) { return U8(static_cast<std::uint8_t>(type)); }
    template <class T> ByteBuilder& Le(T value) {
        using Bits = std::conditional_t<
            sizeof(T) == 8, std::uint64_t,
            std::conditional_t<sizeof(T) == 4, std::uint32_t,
                               std::conditional_t<sizeof(T) == 2, std::uint16_t, std::uint8_t>>>;
        auto bits = std::bit_cast<Bits>(value);
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
        }
        return *this;
    }
    ByteBuilder& I32(std::int32_t value) { return Le(value); }
    /// Length-prefixed string (7-bit encoded length).
    ByteBuilder& Str(std::string_view text) {
        auto length = static_cast<std::uint32_t>(text.size());
        do {
            auto part = static_cast<std::uint8_t>(length & 0x7F);
            length >>= 7;
            U8(length ? static_cast<std::uint8_t>(part | 0x80) : part);
        } while (length);
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }
    ByteBuilder& Raw(std::initializer_list<std::uint8_t> values) {
        bytes.insert(bytes.end(), values.begin(), values.end());
        return *this;
    }
    ByteBuilder& Append(const std::vector<std::uint8_t>& other) {
        bytes.insert(bytes.end(), other.begin(), other.end());
        return *this;
    }
    /// SerializedStreamHeader with the given root id, header id -1, version 1.0.
    ByteBuilder& Header(std::int32_t rootId = 1) {
        return Record(Engine::Nrbf::RecordType::SerializedStreamHeader).I32(rootId).I32(-1).I32(1).I32(0);
    }
    ByteBuilder& Library(std::int32_t id, std::string_view name) {
        return Record(Engine::Nrbf::RecordType::BinaryLibrary).I32(id).Str(name);
    }
    ByteBuilder& String(std::int32_t id, std::string_view text) {
        return Record(Engine::Nrbf::RecordType::BinaryObjectString).I32(id).Str(text);
    }
    ByteBuilder& Reference(std::int32_t id) {
        return Record(Engine::Nrbf::RecordType::MemberReference).I32(id);
    }
    ByteBuilder& End() { return Record(Engine::Nrbf::RecordType::MessageEnd); }

    const std::vector<std::uint8_t>& Bytes() const { return bytes; }
    std::size_t Size() const { return bytes.size(); }

private:
    std::vector<std::uint8_t> bytes;
};

} // namespace NrbfTests
