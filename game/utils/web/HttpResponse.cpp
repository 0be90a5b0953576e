#include "game/utils/web/HttpResponse.hpp"

#include "game/utils/web/TextDecoding.hpp"

#include <algorithm>
#include <cctype>

namespace Tessivar::Utils {

std::optional<std::string> HttpResponse::Header(std::string_view name) const {
    for (const auto& header : headers)
        if (header.name.size() == name.size() &&
            std::equal(name.begin(), name.end(), header.name.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) ==
                       std::tolower(static_cast<unsigned char>(b));
            }))
            return header.value;
    return std::nullopt;
}

std::string HttpResponse::BodyText() const {
    const auto contentType = Header("Content-Type");
    return DecodeWithCharset(body, contentType ? CharsetOf(*contentType) : std::nullopt);
}

} // namespace Tessivar::Utils
