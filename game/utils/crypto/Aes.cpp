#include "game/utils/crypto/Aes.hpp"

#include "engine/core/Log.hpp"
#include "game/utils/collections/CollectionErrors.hpp"
#include "game/utils/crypto/Base64.hpp"
#include "game/utils/crypto/OpenSsl.hpp"
#include "game/utils/crypto/SecretBytes.hpp"
#include "game/utils/text/TextEncoding.hpp"

#include <climits>
#include <cstdint>
#include <openssl/rand.h>
#include <span>
#include <vector>

namespace Tessivar::Utils::Detail {

namespace {

constexpr std::size_t MaxKeySize = 32;

std::span<const std::uint8_t> BytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The library's texts are UTF-8 already, so a text's UTF-8 bytes are its own bytes.
SecretBytes KeyBytes(std::string_view key) {
    SecretBytes bytes(BytesOf(key));
    bytes.Truncate(MaxKeySize);
    return bytes;
}

const EVP_CIPHER* CipherFor(const SecretBytes& key) {
    switch (key.Size()) {
    case 16:
        return EVP_aes_128_cbc();
    case 24:
        return EVP_aes_192_cbc();
    case 32:
        return EVP_aes_256_cbc();
    default:
        throw ArgumentOutOfRangeError("key", "an AES key takes 16, 24 or 32 bytes of UTF-8, not " +
                                                 std::to_string(key.Size()));
    }
}

enum class Direction { Encrypt, Decrypt };

// The whole input in one final block operation into `output`, which holds AesBlockSize bytes more than the
// input; returns how many it took. PKCS #7 padding is OpenSSL's default.
std::size_t RunCipher(Direction direction, const EVP_CIPHER* cipher, const SecretBytes& key,
                      std::span<const std::uint8_t> iv, std::span<const std::uint8_t> input,
                      std::span<std::uint8_t> output) {
    const bool encrypting = direction == Direction::Encrypt;
    const char* operation = encrypting ? "encrypt with AES" : "decrypt with AES";
    if (input.size() > static_cast<std::size_t>(INT_MAX - AesBlockSize))
        throw CryptoError(std::string("Cannot ") + operation + ": the data is too long");
    CipherContext context(EVP_CIPHER_CTX_new());
    if (!context ||
        EVP_CipherInit_ex2(context.get(), cipher, key.Data(), iv.data(), encrypting ? 1 : 0, nullptr) != 1)
        throw OpenSslFailure(operation);
    int written = 0;
    if (!input.empty() && EVP_CipherUpdate(context.get(), output.data(), &written, input.data(),
                                           static_cast<int>(input.size())) != 1)
        throw OpenSslFailure(operation);
    int last = 0;
    if (EVP_CipherFinal_ex(context.get(), output.data() + written, &last) != 1)
        throw OpenSslFailure(operation);
    return static_cast<std::size_t>(written + last);
}

void FillRandomIv(std::span<std::uint8_t> iv) {
    if (RAND_bytes(iv.data(), static_cast<int>(iv.size())) != 1)
        throw OpenSslFailure("make a random initialisation vector");
}

void WarnDecryptFailure(std::string_view reason) {
    Engine::Log::Warning("DecryptAes failed: " + std::string(reason));
}

} // namespace

std::string EncryptAesText(std::string_view text, std::string_view key) {
    const SecretBytes keyBytes = KeyBytes(key);
    const EVP_CIPHER* cipher = CipherFor(keyBytes);
    // The initialisation vector and the cipher text after it, in the one buffer that Base64 reads.
    std::vector<std::uint8_t> sealed(AesBlockSize + text.size() + AesBlockSize);
    const std::span<std::uint8_t> iv = std::span(sealed).first(AesBlockSize);
    FillRandomIv(iv);
    const std::size_t body = RunCipher(Direction::Encrypt, cipher, keyBytes, iv, BytesOf(text),
                                       std::span(sealed).subspan(AesBlockSize));
    return ToBase64(std::span(sealed).first(AesBlockSize + body));
}

std::optional<std::string> DecryptAesText(std::string_view str, std::string_view key) {
    const SecretBytes keyBytes = KeyBytes(key);
    std::vector<std::uint8_t> data;
    try {
        data = FromBase64(str);
    } catch (const Base64FormatError& error) {
        WarnDecryptFailure(error.what());
        return std::nullopt;
    }
    if (data.size() < AesBlockSize) {
        Engine::Log::Warning("Wrong decrypt data");
        return std::nullopt;
    }
    const std::span<const std::uint8_t> iv = std::span(data).first(AesBlockSize);
    const std::span<const std::uint8_t> body = std::span(data).subspan(AesBlockSize);
    const EVP_CIPHER* cipher = CipherFor(keyBytes);
    // OpenSSL refuses these too; checking first gives a reason that says what is wrong with the data.
    if (body.empty()) {
        WarnDecryptFailure("the cipher text is empty");
        return std::nullopt;
    }
    if (body.size() % AesBlockSize != 0) {
        WarnDecryptFailure("the cipher text is not a whole number of 16-byte blocks");
        return std::nullopt;
    }
    std::vector<std::uint8_t> plain(body.size() + AesBlockSize);
    try {
        plain.resize(RunCipher(Direction::Decrypt, cipher, keyBytes, iv, body, plain));
    } catch (const CryptoError& error) {
        WarnDecryptFailure(error.what());
        return std::nullopt;
    }
    return TextEncoding::Utf8().GetString(plain);
}

} // namespace Tessivar::Utils::Detail
