#pragma once

#include "game/utils/crypto/CipherValues.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Tessivar::Utils {

/// Bytes of the initialisation vector that starts every AES cipher text, and of one AES block.
inline constexpr std::size_t AesBlockSize = 16;

namespace Detail {

/// Base64 of a fresh random initialisation vector followed by the AES-CBC (PKCS #7) cipher text of `text`'s
/// UTF-8 bytes, under the first 32 UTF-8 bytes of `key`. Throws ArgumentOutOfRangeError naming "key" when
/// those are not 16, 24 or 32 bytes, CryptoError when OpenSSL fails.
std::string EncryptAesText(std::string_view text, std::string_view key);

/// The text encrypted by EncryptAesText, or nothing after a logged warning (not Base64, "Wrong decrypt data"
/// for fewer than 16 bytes, a cipher text that is empty, not whole blocks or wrongly padded). The key is
/// checked only once the data has passed the first two checks: ArgumentOutOfRangeError naming "key".
std::optional<std::string> DecryptAesText(std::string_view str, std::string_view key);

} // namespace Detail

/// `value` (as text by ConvertValue) encrypted with AES under `key`: Base64 of a fresh random 16-byte
/// initialisation vector followed by the AES-CBC cipher text of the text's UTF-8 bytes, PKCS #7 padded. The
/// key is the UTF-8 bytes of `key` cut to the first 32; 16, 24 or 32 bytes choose AES-128, -192 or -256.
/// Throws ArgumentOutOfRangeError naming "key" for any other length, ArgumentMissingError for a null
/// `value`, ConvertValue's errors, and CryptoError.
template <class T> std::string EncryptAes(const T& value, const std::string& key) {
    return Detail::EncryptAesText(Detail::PlainText(value), key);
}

/// The value that EncryptAes put into `str` under `key`, converted to the type of `def` (texts as
/// std::string); `def` with a logged warning when `str` is not Base64 or not such a cipher text under this
/// key, or when the text does not convert. Throws ArgumentOutOfRangeError naming "key" for a key of invalid
/// length, but only for a `str` that decodes to at least 16 bytes.
template <class T>
Detail::DecryptedTypeT<T> DecryptAes(const std::string& str, const std::string& key, const T& def) {
    using Result = Detail::DecryptedTypeT<T>;
    std::optional<std::string> text = Detail::DecryptAesText(str, key);
    if (!text)
        return Result(def);
    return Detail::ConvertDecrypted<Result>(std::move(*text), Result(def), "DecryptAes");
}

} // namespace Tessivar::Utils
