#pragma once

#include <string>

namespace Tessivar::Utils {

/// The MD5 digest (RFC 1321) of `s` in the library's text encoding (`encoding()`), as 32 lower-case
/// hexadecimal digits. Throws CryptoError when MD5 is unavailable (an OpenSSL set up for FIPS only).
std::string Md5(const std::string& s);

} // namespace Tessivar::Utils
