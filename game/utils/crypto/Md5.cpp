#include "game/utils/crypto/Md5.hpp"

#include "game/utils/crypto/Digests.hpp"
#include "game/utils/crypto/HexText.hpp"
#include "game/utils/text/TextEncoding.hpp"

#include <openssl/evp.h>

namespace Tessivar::Utils {

std::string Md5(const std::string& s) {
    return ToLowerHex(Detail::DigestOf(EVP_md5(), encoding().GetBytes(s)));
}

} // namespace Tessivar::Utils
