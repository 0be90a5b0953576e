#include "game/utils/web/HttpRequestHeader.hpp"

#include <array>
#include <stdexcept>

namespace Tessivar::Utils {

namespace {

// In the order of the enumeration.
constexpr std::array<std::string_view, 41> names = {
    "Cache-Control",
    "Connection",
    "Date",
    "Keep-Alive",
    "Pragma",
    "Trailer",
    "Transfer-Encoding",
    "Upgrade",
    "Via",
    "Warning",
    "Allow",
    "Content-Length",
    "Content-Type",
    "Content-Encoding",
    "Content-Language",
    "Content-Location",
    "Content-MD5",
    "Content-Range",
    "Expires",
    "Last-Modified",
    "Accept",
    "Accept-Charset",
    "Accept-Encoding",
    "Accept-Language",
    "Authorization",
    "Cookie",
    "Expect",
    "From",
    "Host",
    "If-Match",
    "If-Modified-Since",
    "If-None-Match",
    "If-Range",
    "If-Unmodified-Since",
    "Max-Forwards",
    "Proxy-Authorization",
    "Referer",
    "Range",
    "TE",
    "Translate",
    "User-Agent",
};
static_assert(names.size() == static_cast<std::size_t>(HttpRequestHeader::UserAgent) + 1);

} // namespace

std::string_view HeaderName(HttpRequestHeader header) {
    const auto index = static_cast<std::size_t>(header);
    if (index >= names.size())
        throw std::out_of_range("not a standard request header");
    return names[index];
}

} // namespace Tessivar::Utils
