#pragma once

#include <cstdint>
#include <openssl/types.h>
#include <span>
#include <string>
#include <vector>

namespace Tessivar::Utils {

/// The MD5 digest (RFC 1321) of `s` in the library's text encoding (`encoding()`), as 32 lower-case
/// hexadecimal digits. Throws CryptoError when MD5 is unavailable (an OpenSSL set up for FIPS only).
std::string Md5(const std::string& s);

/// Two lower-case hexadecimal digits per byte, in order, with no separators ("x2" for each byte): the
/// text of a digest.
std::string ToLowerHex(std::span<const std::uint8_t> bytes);

namespace Detail {

/// The digest of `bytes` under the message digest `md` (e.g. EVP_md5()); throws CryptoError.
std::vector<std::uint8_t> DigestOf(const EVP_MD* md, std::span<const std::uint8_t> bytes);

} // namespace Detail

} // namespace Tessivar::Utils
