#pragma once

#include "game/utils/crypto/CipherValues.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Tessivar::Utils {

namespace Detail {

/// Base64 of `text` (in `encoding()`) encrypted with RSA-OAEP (SHA-1) under the stored pair named `key`.
/// Throws what OpenRsaKeyPair throws, ArgumentOutOfRangeError naming "value" for more than 86 bytes,
/// CryptoError.
std::string EncryptRsaText(std::string_view text, const std::string& key);

/// The text that EncryptRsaText put into `str` under the pair named `key`, or nothing after a logged warning
/// (not Base64, not a cipher text of this pair). Throws what OpenRsaKeyPair throws.
std::optional<std::string> DecryptRsaText(std::string_view str, const std::string& key);

} // namespace Detail

/// `value` (as text by ConvertValue, as bytes in `encoding()`) encrypted with RSA-OAEP (SHA-1) under the
/// 1024-bit key pair stored under the name `key` (made on its first use, see OpenRsaKeyPair): 128 bytes as
/// 172 characters of Base64. Throws ArgumentOutOfRangeError naming "value" for more than 86 bytes,
/// ArgumentMissingError for a null `value`, ConvertValue's errors, and the key store's errors.
template <class T> std::string Encrypt(const T& value, const std::string& key) {
    return Detail::EncryptRsaText(Detail::PlainText(value), key);
}

/// The value that Encrypt put into `str` under the pair named `key`, converted to the type of `def` (texts
/// as std::string); `def` with a logged warning when `str` is not Base64, not a cipher text of that pair, or
/// does not convert. Throws only when the pair cannot be opened or made (the key store's errors).
template <class T>
Detail::DecryptedTypeT<T> Decrypt(const std::string& str, const std::string& key, const T& def) {
    using Result = Detail::DecryptedTypeT<T>;
    std::optional<std::string> text = Detail::DecryptRsaText(str, key);
    if (!text)
        return Result(def);
    return Detail::ConvertDecrypted<Result>(std::move(*text), Result(def), "Decrypt");
}

} // namespace Tessivar::Utils
