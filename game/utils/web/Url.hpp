#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace Tessivar::Utils {

/// `url` as it may be logged: a password in its user information is removed ("ftp://me:secret@host/"
/// becomes "ftp://me@host/"); everything else is kept as given.
std::string RedactUrl(std::string_view url);

/// Checks that `url` is an absolute address whose scheme (case-insensitive) is one of `schemes`; returns
/// the scheme in lower case. Throws `InvalidUrlError` otherwise.
std::string RequireAbsoluteUrl(const std::string& url, std::initializer_list<std::string_view> schemes);

/// Whether `url` would be an absolute address of one of `schemes` but for the spaces in it. A space is a slip
/// an address often has rather than a malformed one, so such an address fails the call, as one that cannot
/// be reached does, with the warning "<url>: the address holds a space, which must be written as %20",
/// logged here. Any other bad address throws `InvalidUrlError`, as `RequireAbsoluteUrl` does.
bool FailsForSpace(const std::string& url, std::initializer_list<std::string_view> schemes);

/// `reference` resolved against the absolute `base` by the rules for relative references (RFC 3986), or
/// nothing when either does not parse.
std::optional<std::string> ResolveUrl(const std::string& base, const std::string& reference);

/// `text` with every byte outside the unreserved characters, the sub-delimiters, ":" and "@" written as
/// %XX, so that it stands for itself as one path segment.
std::string EscapePathSegment(std::string_view text);

} // namespace Tessivar::Utils
