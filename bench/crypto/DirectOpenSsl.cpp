#include "bench/crypto/DirectOpenSsl.hpp"

#include <cstdint>
#include <memory>
#include <openssl/rand.h>
#include <openssl/rsa.h>
#include <stdexcept>
#include <vector>

namespace Bench::Direct {

namespace {

using Bytes = std::vector<unsigned char>;

void Check(bool ok, const char* what) {
    if (!ok)
        throw std::runtime_error(std::string("OpenSSL failed to ") + what);
}

std::string Base64(const unsigned char* data, std::size_t size) {
    std::string out(4 * ((size + 2) / 3), '\0');
    const int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data, static_cast<int>(size));
    out.resize(static_cast<std::size_t>(written));
    return out;
}

Bytes FromBase64(std::string_view text) {
    Bytes out(3 * text.size() / 4 + 3);
    const int written = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                        static_cast<int>(text.size()));
    Check(written >= 0, "decode Base64");
    // EVP_DecodeBlock counts the padding as zero bytes.
    std::size_t size = static_cast<std::size_t>(written);
    for (std::size_t i = text.size(); i > 0 && text[i - 1] == '='; --i)
        --size;
    out.resize(size);
    return out;
}

struct CipherFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
struct PkeyContextFree {
    void operator()(EVP_PKEY_CTX* c) const { EVP_PKEY_CTX_free(c); }
};

const unsigned char* BytesOf(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

std::unique_ptr<EVP_PKEY_CTX, PkeyContextFree> OaepContext(EVP_PKEY& key, int (*init)(EVP_PKEY_CTX*)) {
    std::unique_ptr<EVP_PKEY_CTX, PkeyContextFree> context(EVP_PKEY_CTX_new(&key, nullptr));
    Check(context && init(context.get()) == 1 &&
              EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_OAEP_PADDING) == 1 &&
              EVP_PKEY_CTX_set_rsa_oaep_md(context.get(), EVP_sha1()) == 1,
          "set up RSA-OAEP");
    return context;
}

} // namespace

std::string Md5Hex(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    Check(EVP_Digest(text.data(), text.size(), digest, &size, EVP_md5(), nullptr) == 1, "hash with MD5");
    static constexpr char Hex[] = "0123456789abcdef";
    std::string out(2 * size, '\0');
    for (unsigned int i = 0; i < size; ++i) {
        out[2 * i] = Hex[digest[i] >> 4];
        out[2 * i + 1] = Hex[digest[i] & 0xF];
    }
    return out;
}

std::string EncryptAes256(std::string_view text, std::string_view key) {
    Bytes out(16 + text.size() + 16);
    Check(RAND_bytes(out.data(), 16) == 1, "make an initialisation vector");
    std::unique_ptr<EVP_CIPHER_CTX, CipherFree> context(EVP_CIPHER_CTX_new());
    int written = 0, last = 0;
    Check(context &&
              EVP_EncryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, BytesOf(key), out.data()) == 1 &&
              EVP_EncryptUpdate(context.get(), out.data() + 16, &written, BytesOf(text),
                                static_cast<int>(text.size())) == 1 &&
              EVP_EncryptFinal_ex(context.get(), out.data() + 16 + written, &last) == 1,
          "encrypt with AES");
    return Base64(out.data(), 16 + static_cast<std::size_t>(written + last));
}

std::string DecryptAes256(std::string_view base64, std::string_view key) {
    const Bytes data = FromBase64(base64);
    Check(data.size() > 16, "find a cipher text");
    std::string out(data.size(), '\0');
    unsigned char* plain = reinterpret_cast<unsigned char*>(out.data());
    std::unique_ptr<EVP_CIPHER_CTX, CipherFree> context(EVP_CIPHER_CTX_new());
    int written = 0, last = 0;
    Check(context &&
              EVP_DecryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, BytesOf(key), data.data()) == 1 &&
              EVP_DecryptUpdate(context.get(), plain, &written, data.data() + 16,
                                static_cast<int>(data.size() - 16)) == 1 &&
              EVP_DecryptFinal_ex(context.get(), plain + written, &last) == 1,
          "decrypt with AES");
    out.resize(static_cast<std::size_t>(written + last));
    return out;
}

std::string EncryptRsa(std::string_view text, EVP_PKEY& key) {
    auto context = OaepContext(key, EVP_PKEY_encrypt_init);
    std::size_t size = 0;
    Check(EVP_PKEY_encrypt(context.get(), nullptr, &size, BytesOf(text), text.size()) == 1, "size RSA");
    Bytes out(size);
    Check(EVP_PKEY_encrypt(context.get(), out.data(), &size, BytesOf(text), text.size()) == 1,
          "encrypt with RSA");
    return Base64(out.data(), size);
}

std::string DecryptRsa(std::string_view base64, EVP_PKEY& key) {
    const Bytes cipher = FromBase64(base64);
    auto context = OaepContext(key, EVP_PKEY_decrypt_init);
    std::size_t size = 0;
    Check(EVP_PKEY_decrypt(context.get(), nullptr, &size, cipher.data(), cipher.size()) == 1, "size RSA");
    std::string out(size, '\0');
    Check(EVP_PKEY_decrypt(context.get(), reinterpret_cast<unsigned char*>(out.data()), &size, cipher.data(),
                           cipher.size()) == 1,
          "decrypt with RSA");
    out.resize(size);
    return out;
}

} // namespace Bench::Direct
