#pragma once

#include <openssl/evp.h>
#include <string>
#include <string_view>

namespace Bench::Direct {

// The same jobs as the utility library's operations, done with OpenSSL's EVP calls and nothing else, so
// that the difference in time is what the library's layer costs. Failures throw std::runtime_error.

/// MD5 of the bytes of `text`, as 32 lower-case hexadecimal digits.
std::string Md5Hex(std::string_view text);
/// Base64 of a random 16-byte initialisation vector followed by the AES-256-CBC cipher text of `text`
/// under the 32 bytes of `key`.
std::string EncryptAes256(std::string_view text, std::string_view key);
/// The text that EncryptAes256 put into `base64` under `key`.
std::string DecryptAes256(std::string_view base64, std::string_view key);
/// Base64 of `text` encrypted with RSA-OAEP (SHA-1) under `key`.
std::string EncryptRsa(std::string_view text, EVP_PKEY& key);
/// The text that EncryptRsa put into `base64` under `key`.
std::string DecryptRsa(std::string_view base64, EVP_PKEY& key);

} // namespace Bench::Direct
