#include "game/utils/crypto/Digests.hpp"

#include "game/utils/crypto/OpenSsl.hpp"
#include "game/utils/text/TextEncoding.hpp"

#include <openssl/evp.h>

namespace Tessivar::Utils {

std::string Md5(const std::string& s) {
    std::vector<std::uint8_t> converted;
    return ToLowerHex(Detail::DigestOf(EVP_md5(), encoding().ViewBytes(s, converted)));
}

std::string ToLowerHex(std::span<const std::uint8_t> bytes) {
    constexpr char digits[] = "0123456789abcdef";
    std::string text(bytes.size() * 2, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        text[2 * i] = digits[bytes[i] >> 4];
        text[2 * i + 1] = digits[bytes[i] & 0x0F];
    }
    return text;
}

std::vector<std::uint8_t> Detail::DigestOf(const EVP_MD* md, std::span<const std::uint8_t> bytes) {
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

} // namespace Tessivar::Utils
