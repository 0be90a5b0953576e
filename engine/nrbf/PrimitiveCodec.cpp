#include "engine/nrbf/PrimitiveCodec.hpp"

#include "engine/nrbf/Errors.hpp"
#include "engine/nrbf/Utf8.hpp"

#include <fmt/format.h>

namespace Engine::Nrbf {

namespace {

char32_t ReadChar(ByteReader& reader) {
    auto start = reader.Offset();
    auto lead = reader.U8("Char");
    std::size_t size = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 4;
    std::string text(1, static_cast<char>(lead));
    for (auto byte : reader.Bytes(size - 1, "Char")) {
        text.push_back(static_cast<char>(byte));
    }
    auto decoded = DecodeUtf8(text);
    if (!decoded || decoded->size != size) {
        ByteReader::FailAt(start, "Char is not a valid UTF-8 character");
    }
    return decoded->codePoint;
}

} // namespace

PrimitiveValue ReadPrimitive(ByteReader& reader, PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Boolean: {
        auto start = reader.Offset();
        auto byte = reader.U8("Boolean");
        if (byte > 1) {
            ByteReader::FailAt(start, fmt::format("Boolean byte is {}, not 0 or 1", byte));
        }
        return byte == 1;
    }
    case PrimitiveType::Byte:
        return reader.Fixed<std::uint8_t>("Byte");
    case PrimitiveType::Char:
        return ReadChar(reader);
    case PrimitiveType::Decimal:
        return Decimal{reader.String("Decimal")};
    case PrimitiveType::Double:
        return reader.Fixed<double>("Double");
    case PrimitiveType::Int16:
        return reader.Fixed<std::int16_t>("Int16");
    case PrimitiveType::Int32:
        return reader.Fixed<std::int32_t>("Int32");
    case PrimitiveType::Int64:
        return reader.Fixed<std::int64_t>("Int64");
    case PrimitiveType::SByte:
        return reader.Fixed<std::int8_t>("SByte");
    case PrimitiveType::Single:
        return reader.Fixed<float>("Single");
    case PrimitiveType::TimeSpan:
        return TimeSpan{reader.Fixed<std::int64_t>("TimeSpan")};
    case PrimitiveType::DateTime:
        return DateTime{reader.Fixed<std::uint64_t>("DateTime")};
    case PrimitiveType::UInt16:
        return reader.Fixed<std::uint16_t>("UInt16");
    case PrimitiveType::UInt32:
        return reader.Fixed<std::uint32_t>("UInt32");
    case PrimitiveType::UInt64:
        return reader.Fixed<std::uint64_t>("UInt64");
    }
    reader.Fail(fmt::format("unknown primitive type {}", static_cast<int>(type)));
}

void WritePrimitive(ByteWriter& writer, const PrimitiveValue& value) {
    std::visit(
        [&writer](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>) {
                writer.U8(v ? 1 : 0);
            } else if constexpr (std::is_same_v<T, char32_t>) {
                if (!IsScalarValue(v)) {
                    throw ModelError(fmt::format("Char U+{:X} is not a Unicode scalar value",
                                                 static_cast<std::uint32_t>(v)));
                }
                std::string text;
                AppendUtf8(text, v);
                for (char c : text) {
                    writer.U8(static_cast<std::uint8_t>(c));
                }
            } else if constexpr (std::is_same_v<T, Decimal>) {
                if (!IsValidUtf8(v.text)) {
                    throw ModelError("Decimal text is not valid UTF-8");
                }
                writer.String(v.text);
            } else if constexpr (std::is_same_v<T, TimeSpan>) {
                writer.Fixed(v.ticks);
            } else if constexpr (std::is_same_v<T, DateTime>) {
                writer.Fixed(v.raw);
            } else {
                writer.Fixed(v);
            }
        },
        value);
}

} // namespace Engine::Nrbf
