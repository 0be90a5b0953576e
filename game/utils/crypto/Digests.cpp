#include "game/utils/crypto/Digests.hpp"

#include "game/utils/crypto/OpenSsl.hpp"

#include <openssl/evp.h>

namespace Tessivar::Utils::Detail {

std::vector<std::uint8_t> DigestOf(const EVP_MD* md, std::span<const std::uint8_t> bytes) {
    std::vector<std::uint8_t> digest(EVP_MAX_MD_SIZE);
    unsigned int length = 0;
    // EVP_Digest makes and frees its own context, so nothing outlives the call.
    static constexpr std::uint8_t none = 0;
    if (EVP_Digest(bytes.empty() ? &none : bytes.data(), bytes.size(), digest.data(), &length, md, nullptr) !=
        1)
        throw OpenSslFailure("compute a digest");
    digest.resize(length);
    return digest;
}

} // namespace Tessivar::Utils::Detail
