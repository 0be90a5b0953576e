#include "game/utils/crypto/RsaKeyPair.hpp"

#include "game/utils/collections/CollectionErrors.hpp"

#include <climits>
#include <openssl/bio.h>
#include <openssl/crypto.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <string>

namespace Tessivar::Utils {

namespace {

using Bio = std::unique_ptr<BIO, Detail::OpenSslFree<BIO_free>>;

// SHA-1 twice (label hash and seed) plus two bytes of framing.
constexpr std::size_t OaepOverhead = 2 * 20 + 2;

// Refuses every pass phrase request, so that an encrypted key fails instead of prompting on the terminal.
int NoPassphrase(char*, int, int, void*) {
    return -1;
}

// OpenSSL reads its input pointer even for no bytes; an empty span may have none.
const std::uint8_t* DataOf(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t none = 0;
    return bytes.empty() ? &none : bytes.data();
}

} // namespace

RsaKeyPair RsaKeyPair::Generate(int bits) {
    Detail::PkeyHandle pkey(EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", static_cast<size_t>(bits)));
    if (!pkey)
        throw Detail::OpenSslFailure("generate an RSA key pair");
    return RsaKeyPair(std::move(pkey));
}

RsaKeyPair RsaKeyPair::FromPem(std::span<const std::uint8_t> pem) {
    if (pem.size() > static_cast<std::size_t>(INT_MAX))
        throw CryptoError("Cannot read an RSA key pair: the text is too long");
    Bio input(BIO_new_mem_buf(DataOf(pem), static_cast<int>(pem.size())));
    if (!input)
        throw Detail::OpenSslFailure("read an RSA key pair");
    Detail::PkeyHandle pkey(PEM_read_bio_PrivateKey(input.get(), nullptr, NoPassphrase, nullptr));
    if (!pkey)
        throw Detail::OpenSslFailure("read an RSA key pair");
    if (EVP_PKEY_is_a(pkey.get(), "RSA") != 1)
        throw CryptoError("Cannot read an RSA key pair: the key is not an RSA key");
    return RsaKeyPair(std::move(pkey));
}

SecretBytes RsaKeyPair::ToPem() const {
    // The key text is wiped from the memory BIO before the BIO frees its buffer.
    Bio output(BIO_new(BIO_s_mem()));
    if (!output ||
        PEM_write_bio_PrivateKey(output.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1)
        throw Detail::OpenSslFailure("write an RSA key pair");
    char* data = nullptr;
    const long size = BIO_get_mem_data(output.get(), &data);
    SecretBytes pem(std::span(reinterpret_cast<const std::uint8_t*>(data), static_cast<std::size_t>(size)));
    OPENSSL_cleanse(data, static_cast<std::size_t>(size));
    return pem;
}

int RsaKeyPair::Bits() const {
    return EVP_PKEY_get_bits(key.get());
}

std::size_t RsaKeyPair::MaxPlainSize() const {
    const auto modulusBytes = static_cast<std::size_t>(EVP_PKEY_get_size(key.get()));
    return modulusBytes > OaepOverhead ? modulusBytes - OaepOverhead : 0;
}

Detail::PkeyContext RsaKeyPair::OaepContext(int (*init)(EVP_PKEY_CTX*), const char* operation) const {
    Detail::PkeyContext context(EVP_PKEY_CTX_new_from_pkey(nullptr, key.get(), nullptr));
    // SHA-1 is OpenSSL's default for both digests too; saying so keeps the format from following a default.
    if (!context || init(context.get()) <= 0 ||
        EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_OAEP_PADDING) <= 0 ||
        EVP_PKEY_CTX_set_rsa_oaep_md(context.get(), EVP_sha1()) <= 0 ||
        EVP_PKEY_CTX_set_rsa_mgf1_md(context.get(), EVP_sha1()) <= 0)
        throw Detail::OpenSslFailure(operation);
    return context;
}

std::vector<std::uint8_t> RsaKeyPair::Encrypt(std::span<const std::uint8_t> plain) const {
    if (plain.size() > MaxPlainSize())
        throw ArgumentOutOfRangeError("value", std::to_string(plain.size()) +
                                                   " bytes do not fit into one RSA block of " +
                                                   std::to_string(MaxPlainSize()));
    const auto context = OaepContext(EVP_PKEY_encrypt_init, "encrypt with RSA");
    std::size_t length = 0;
    if (EVP_PKEY_encrypt(context.get(), nullptr, &length, DataOf(plain), plain.size()) <= 0)
        throw Detail::OpenSslFailure("encrypt with RSA");
    std::vector<std::uint8_t> cipher(length);
    if (EVP_PKEY_encrypt(context.get(), cipher.data(), &length, DataOf(plain), plain.size()) <= 0)
        throw Detail::OpenSslFailure("encrypt with RSA");
    cipher.resize(length);
    return cipher;
}

std::vector<std::uint8_t> RsaKeyPair::Decrypt(std::span<const std::uint8_t> cipher) const {
    const auto context = OaepContext(EVP_PKEY_decrypt_init, "decrypt with RSA");
    std::size_t length = 0;
    if (EVP_PKEY_decrypt(context.get(), nullptr, &length, DataOf(cipher), cipher.size()) <= 0)
        throw Detail::OpenSslFailure("decrypt with RSA");
    std::vector<std::uint8_t> plain(length);
    if (EVP_PKEY_decrypt(context.get(), plain.data(), &length, DataOf(cipher), cipher.size()) <= 0)
        throw Detail::OpenSslFailure("decrypt with RSA");
    plain.resize(length);
    return plain;
}

} // namespace Tessivar::Utils
