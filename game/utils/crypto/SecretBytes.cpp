#include "game/utils/crypto/SecretBytes.hpp"

#include <openssl/crypto.h>

namespace Tessivar::Utils {

SecretBytes::~SecretBytes() {
    Wipe();
}

SecretBytes::SecretBytes(SecretBytes&& other) noexcept : bytes(std::move(other.bytes)) {
    other.bytes.clear();
}

SecretBytes& SecretBytes::operator=(SecretBytes&& other) noexcept {
    if (this != &other) {
        Wipe();
        bytes = std::move(other.bytes);
        other.bytes.clear();
    }
    return *this;
}

void SecretBytes::Truncate(std::size_t size) {
    if (size >= bytes.size())
        return;
    OPENSSL_cleanse(bytes.data() + size, bytes.size() - size);
    bytes.resize(size);
}

void SecretBytes::Wipe() {
    // OPENSSL_cleanse, unlike memset, is not optimised away before the memory is freed.
    if (!bytes.empty())
        OPENSSL_cleanse(bytes.data(), bytes.size());
    bytes.clear();
}

} // namespace Tessivar::Utils
