#include "engine/nrbf/ByteWriter.hpp"

#include "engine/nrbf/Errors.hpp"

#include <limits>

namespace Engine::Nrbf {

void ByteWriter::String(std::string_view text) {
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw ModelError("String longer than the format allows");
    }
    auto length = static_cast<std::uint32_t>(text.size());
    do {
        auto part = static_cast<std::uint8_t>(length & 0x7F);
        length >>= 7;
        U8(length != 0 ? static_cast<std::uint8_t>(part | 0x80) : part);
    } while (length != 0);
    bytes.insert(bytes.end(), text.begin(), text.end());
}

} // namespace Engine::Nrbf
