#pragma once

#include "game/utils/web/HttpRequestHeader.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>

namespace Tessivar::Utils {

/// Request headers of the blocking calls, by standard header.
using HttpHeaderMap = std::map<HttpRequestHeader, std::string>;

/// Sends a GET to `url` and returns the body of a 200 response as text, or the empty text on any other
/// outcome (see the overload with headers).
std::string HttpGet(const std::string& url, const std::optional<std::string>& contentType);

/// Sends a GET with `headers` (in the map's order) and `contentType` (no header when it is missing or
/// empty), following redirects (not from HTTPS to HTTP), waiting up to 100 s for the response and 300 s for
/// each read of its body. A 200 body is returned as text: UTF-8 unless a byte-order
/// mark names another encoding. A status of 400 or more, or a connection, TLS or transfer failure, logs the
/// warning "<url>: <failure>"; any other status logs the information "<url>: <status name>, <reason
/// phrase>". Both return the empty text, as does an address that is good but for a space in it, with a
/// warning. Blocks the calling thread.
/// Throws `InvalidUrlError` when `url` is not an absolute HTTP or HTTPS address and
/// `ArgumentOutOfRangeError` naming "headers" for a header the client does not take (see
/// `RequireAcceptedHeader`), or "contentType" for one with a line break.
std::string HttpGet(const std::string& url, const HttpHeaderMap& headers,
                    const std::optional<std::string>& contentType);

/// Posts `data` (UTF-8, no byte-order mark) as the overload with bytes does, without headers.
std::string HttpPost(const std::string& url, const std::string& data,
                     const std::optional<std::string>& contentType);

/// Posts `data` with its length and `contentType`, otherwise as `HttpGet` with headers.
std::string HttpPost(const std::string& url, std::span<const std::uint8_t> data, const HttpHeaderMap& headers,
                     const std::optional<std::string>& contentType);

} // namespace Tessivar::Utils
