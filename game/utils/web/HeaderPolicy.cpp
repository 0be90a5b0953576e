#include "game/utils/web/HeaderPolicy.hpp"

#include "game/utils/collections/CollectionErrors.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace Tessivar::Utils {

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

constexpr std::array<std::string_view, 9> clientOwned = {
    "Content-Length", "Transfer-Encoding", "Connection", "Keep-Alive", "Expect", "Host", "TE",
    "Trailer",        "Upgrade",
};

} // namespace

bool IsHttpToken(std::string_view text) {
    static constexpr std::string_view symbols = "!#$%&'*+-.^_`|~";
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
               symbols.find(c) != std::string_view::npos;
    });
}

void RequireAcceptedHeader(std::string_view name, std::string_view value, CallerContentType contentType) {
    if (!IsHttpToken(name))
        throw ArgumentOutOfRangeError("headers", "\"" + std::string(name) + "\" is not a header name");
    if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos)
        throw ArgumentOutOfRangeError("headers",
                                      "the value of " + std::string(name) + " holds a line break or NUL");
    for (const auto owned : clientOwned)
        if (EqualsIgnoringCase(name, owned))
            throw ArgumentOutOfRangeError("headers", std::string(owned) + " is set by the client itself");
    if (contentType == CallerContentType::Refused && EqualsIgnoringCase(name, "Content-Type"))
        throw ArgumentOutOfRangeError("headers", "Content-Type has its own parameter");
}

} // namespace Tessivar::Utils
