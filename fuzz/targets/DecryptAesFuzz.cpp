// DecryptAes on any text and any cipher bytes: the value or the caller's default, never a crash or an
// escaping failure, except the documented one for a key of invalid length; and what EncryptAes makes of a
// text decrypts back to it.
#include "fuzz/support/FuzzSupport.hpp"
#include "game/utils/collections/CollectionErrors.hpp"
#include "game/utils/crypto/Aes.hpp"
#include "game/utils/crypto/Base64.hpp"
#include "game/utils/text/TextEncoding.hpp"

#include <array>
#include <exception>
#include <string>

namespace {

// 16, 24 and 32 bytes are AES keys; 40 is cut to 32; the rest are invalid lengths.
const std::array<std::string, 8> Keys{
    "0123456789abcdef",
    "0123456789abcdefghijklmn",
    "0123456789abcdefghijklmnopqrstuv",
    "0123456789abcdefghijklmnopqrstuvwxyz!?#$",
    "",
    "0123456789abcde",
    "0123456789abcdefghij",
    "0123456789abcdefghijklmnopqrstuvw",
};

bool ValidLength(const std::string& key) {
    const std::size_t size = std::min<std::size_t>(key.size(), 32);
    return size == 16 || size == 24 || size == 32;
}

bool IsUtf8(std::string_view text) {
    try {
        return Tessivar::Utils::TextEncoding::Utf8().GetString(
                   {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}) == text;
    } catch (const std::exception&) {
        return false;
    }
}

template <class T> void Decrypt(const std::string& str, const std::string& key, const T& def) {
    try {
        (void)Tessivar::Utils::DecryptAes(str, key, def);
    } catch (const Tessivar::Utils::ArgumentOutOfRangeError&) {
        if (ValidLength(key))
            Fuzz::Finding("DecryptAes refused a valid key");
    } catch (const std::exception& e) {
        Fuzz::Finding(std::string("DecryptAes let a failure escape: ") + e.what());
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::uint8_t mode = data[0];
    const std::string& key = Keys[mode & 7];
    const std::span<const std::uint8_t> rest(data + 1, size - 1);
    // Raw text rarely is Base64; encoding the bytes takes the fuzzer past the decoding to the cipher.
    const bool raw = (mode & 8) != 0;
    const std::string str =
        raw ? std::string(Fuzz::TextOf(rest.data(), rest.size())) : Tessivar::Utils::ToBase64(rest);
    Decrypt(str, key, std::string("default"));
    Decrypt(str, key, -1);
    Decrypt(str, key, 0.5);

    const std::string text(Fuzz::TextOf(rest.data(), rest.size()));
    if (raw || !ValidLength(key) || !IsUtf8(text))
        return 0;
    if (Tessivar::Utils::DecryptAes(Tessivar::Utils::EncryptAes(text, key), key,
                                    std::string("\x01 no value")) != text)
        Fuzz::Finding("an encrypted text does not decrypt back to itself");
    return 0;
}
