#pragma once

#include <cstdint>
#include <openssl/types.h>
#include <span>
#include <vector>

namespace Tessivar::Utils::Detail {

/// The digest of `bytes` under the message digest `md` (e.g. EVP_md5()); throws CryptoError.
std::vector<std::uint8_t> DigestOf(const EVP_MD* md, std::span<const std::uint8_t> bytes);

} // namespace Tessivar::Utils::Detail
