#pragma once

#include "game/utils/crypto/RsaKeyPair.hpp"

#include <filesystem>
#include <memory>
#include <string>

namespace Tessivar::Utils {

/// The size of every stored RSA key pair, in bits.
inline constexpr int RsaKeyBits = 1024;

/// The private folder of the stored RSA key pairs: "keys" in the persistent data folder. It is made
/// owner-only (0700) when missing and narrowed to that when found wider. Throws Engine::FileError, or
/// KeyStoreError when the path is not a folder of this user (a link, a file, another owner's folder).
std::filesystem::path RsaKeyFolder();

/// The name of the file in RsaKeyFolder that holds the pair named `name`: the SHA-256 digest of the name's
/// bytes in lower-case hexadecimal, with ".pem". A name never becomes a path itself, so any text (empty,
/// "../x", very long) is a safe name, and the same name always maps to the same file.
std::string RsaKeyFileName(const std::string& name);

/// The pair stored under `name`. The first use of a name makes a fresh random 1024-bit pair and stores it
/// (file mode 0600, replaced atomically); every later use, in this process or another, loads that pair.
/// Processes that open the same new name at once agree on one pair: each read or store holds an exclusive
/// lock on the folder. A pair once opened stays in memory, by data folder and name, and is used again while
/// its file has the identity it had when read (KeyFileIdentity): a file replaced, removed, rewritten or
/// given another mode is opened anew, and only then are the folder's and the file's modes checked and
/// narrowed. Throws Engine::FileError when the store cannot be read or written, KeyStoreError when the
/// stored file is not a 1024-bit RSA pair of this user (it is then left as it is), CryptoError.
std::shared_ptr<const RsaKeyPair> OpenRsaKeyPair(const std::string& name);

} // namespace Tessivar::Utils
