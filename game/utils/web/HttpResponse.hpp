#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tessivar::Utils {

/// One response header as received.
struct HttpHeader {
    std::string name;
    std::string value;
    friend bool operator==(const HttpHeader&, const HttpHeader&) = default;
};

/// A whole HTTP response: the final one after redirects.
struct HttpResponse {
    /// The status code, e.g. 200.
    int status = 0;
    /// The reason phrase of the status line ("Not Found"); empty when the server sent none.
    std::string reasonPhrase;
    /// The headers of the final response, in the order received.
    std::vector<HttpHeader> headers;
    /// The body bytes as received.
    std::vector<std::uint8_t> body;

    /// Whether the status is in the 2xx range.
    bool IsSuccessStatusCode() const { return status >= 200 && status <= 299; }
    /// The value of the first header of that name (compared without case), if any.
    std::optional<std::string> Header(std::string_view name) const;
    /// The body as UTF-8 text, decoded by the charset of its Content-Type, else as UTF-8.
    std::string BodyText() const;
};

} // namespace Tessivar::Utils
