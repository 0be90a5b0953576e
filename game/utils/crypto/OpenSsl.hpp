#pragma once

#include "game/utils/crypto/CryptoErrors.hpp"

#include <memory>
#include <openssl/evp.h>
#include <string_view>

namespace Tessivar::Utils::Detail {

/// Frees an OpenSSL object with its own free function.
template <auto Free> struct OpenSslFree {
    template <class T> void operator()(T* object) const { Free(object); }
};

/// An owned key (pair).
using PkeyHandle = std::unique_ptr<EVP_PKEY, OpenSslFree<EVP_PKEY_free>>;
/// An owned public-key operation.
using PkeyContext = std::unique_ptr<EVP_PKEY_CTX, OpenSslFree<EVP_PKEY_CTX_free>>;
/// An owned symmetric cipher operation; freeing it also wipes its key schedule.
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, OpenSslFree<EVP_CIPHER_CTX_free>>;

/// A CryptoError for the failed `operation` (a verb phrase) with the reasons OpenSSL queued on this thread,
/// which it takes off the queue so that they do not show up in a later failure.
CryptoError OpenSslFailure(std::string_view operation);

} // namespace Tessivar::Utils::Detail
