#include "game/utils/web/DownloadHandler.hpp"

#include "game/utils/web/TextDecoding.hpp"

namespace Tessivar::Utils {

void DownloadHandlerBuffer::ReceiveData(std::span<const std::uint8_t> piece) {
    data.insert(data.end(), piece.begin(), piece.end());
}

void DownloadHandlerBuffer::ReceiveContentType(std::string_view contentType) {
    charset = CharsetOf(contentType);
}

std::string DownloadHandlerBuffer::Text() const {
    return DecodeWithCharset(data, charset);
}

} // namespace Tessivar::Utils
