#include "game/utils/crypto/Md5.hpp"

#include "game/utils/crypto/Digests.hpp"
#include "game/utils/crypto/HexText.hpp"
#include "game/utils/text/TextEncoding.hpp"

#include <openssl/evp.h>
#include <vector>

namespace Tessivar::Utils {

std::string Md5(const std::string& s) {
    std::vector<std::uint8_t> converted;
    return ToLowerHex(Detail::DigestOf(EVP_md5(), encoding().ViewBytes(s, converted)));
}

} // namespace Tessivar::Utils
