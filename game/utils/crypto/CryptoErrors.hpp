#pragma once

#include <stdexcept>
#include <string>

namespace Tessivar::Utils {

/// An OpenSSL operation failed; the message names the operation and OpenSSL's reason.
class CryptoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A text is not Base64 of the standard alphabet with `=` padding.
class Base64FormatError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

/// A stored RSA key pair cannot be used: its file or folder is not what the key store made.
class KeyStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Tessivar::Utils
