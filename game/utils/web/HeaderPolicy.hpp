#pragma once

#include <string_view>

namespace Tessivar::Utils {

/// Whether a request may carry a caller's own Content-Type header.
enum class CallerContentType { Refused, Allowed };

/// Throws `ArgumentOutOfRangeError` naming "headers" for a header the client does not take from a caller:
/// a name that is not an HTTP token, a value with a line break or NUL (it would split the request), or a
/// header that frames the message or manages the connection, which the client sets itself
/// (Content-Length, Transfer-Encoding, Connection, Keep-Alive, Expect, Host, TE, Trailer, Upgrade), and
/// Content-Type where the call has its own way to set it.
void RequireAcceptedHeader(std::string_view name, std::string_view value, CallerContentType contentType);

/// Whether `text` is a non-empty HTTP token (the form of header names and methods).
bool IsHttpToken(std::string_view text);

} // namespace Tessivar::Utils
