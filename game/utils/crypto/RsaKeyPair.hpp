#pragma once

#include "game/utils/crypto/OpenSsl.hpp"
#include "game/utils/crypto/SecretBytes.hpp"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace Tessivar::Utils {

/// An RSA key pair held in memory, with the OAEP (SHA-1, PKCS #1 version 2) encryption that `Encrypt` and
/// `Decrypt` use. Move-only; the key is freed (and wiped by OpenSSL) with the object.
class RsaKeyPair {
public:
    /// A fresh random pair of `bits` bits (public exponent 65537). Throws CryptoError.
    static RsaKeyPair Generate(int bits);
    /// The pair in a PEM "PRIVATE KEY" (PKCS #8, unencrypted) text, as ToPem writes it. Throws CryptoError
    /// for anything else, an encrypted key included (no pass phrase is ever asked for).
    static RsaKeyPair FromPem(std::span<const std::uint8_t> pem);

    /// The pair as a PEM "PRIVATE KEY" (PKCS #8, unencrypted) text: the whole secret.
    SecretBytes ToPem() const;
    /// The size of the modulus in bits.
    int Bits() const;
    /// The longest plain data one OAEP block with SHA-1 holds: the modulus bytes less 42 (86 for 1024 bits).
    std::size_t MaxPlainSize() const;

    /// `plain` encrypted under the public key; the result has as many bytes as the modulus. Throws
    /// ArgumentOutOfRangeError naming "value" for more than MaxPlainSize bytes, CryptoError.
    std::vector<std::uint8_t> Encrypt(std::span<const std::uint8_t> plain) const;
    /// `cipher` decrypted under the private key. Throws CryptoError for anything that is not a cipher text
    /// of this pair (another pair, damage, a wrong length).
    std::vector<std::uint8_t> Decrypt(std::span<const std::uint8_t> cipher) const;

private:
    explicit RsaKeyPair(Detail::PkeyHandle pkey) : key(std::move(pkey)) {}

    Detail::PkeyContext OaepContext(int (*init)(EVP_PKEY_CTX*), const char* operation) const;

    Detail::PkeyHandle key;
};

} // namespace Tessivar::Utils
