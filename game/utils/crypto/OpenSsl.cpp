#include "game/utils/crypto/OpenSsl.hpp"

#include <openssl/err.h>
#include <string>

namespace Tessivar::Utils::Detail {

CryptoError OpenSslFailure(std::string_view operation) {
    std::string message = "Cannot " + std::string(operation);
    std::string reasons;
    while (const unsigned long code = ERR_get_error()) {
        char text[256];
        ERR_error_string_n(code, text, sizeof text);
        reasons += reasons.empty() ? "" : "; ";
        reasons += text;
    }
    return CryptoError(reasons.empty() ? message : message + ": " + reasons);
}

} // namespace Tessivar::Utils::Detail
