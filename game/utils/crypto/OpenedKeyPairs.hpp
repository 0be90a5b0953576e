#pragma once

#include "game/utils/crypto/KeyFileIdentity.hpp"
#include "game/utils/crypto/RsaKeyPair.hpp"

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

namespace Tessivar::Utils::Detail {

/// The stored key pairs this process has opened, by data folder and name, each with the identity its file
/// had when it was read, so that a later use skips the lock, the read and the decoding while the file stays
/// the same. Safe to use from any thread. Nothing is dropped: a process opens few names, and a pair whose
/// file has gone is opened anew over its entry.
class OpenedKeyPairs {
public:
    /// The process's one set.
    static OpenedKeyPairs& Instance();

    /// The pair opened for `name` in `dataFolder`, if its file is still the one it was read from.
    std::shared_ptr<const RsaKeyPair> Find(const std::filesystem::path& dataFolder,
                                           const std::string& name) const;
    /// Keeps `pair`, read from `file` while that had `identity`, for `name` in `dataFolder`, in place of any
    /// pair kept before.
    void Keep(const std::filesystem::path& dataFolder, const std::string& name, std::filesystem::path file,
              const KeyFileIdentity& identity, std::shared_ptr<const RsaKeyPair> pair);

private:
    OpenedKeyPairs();

    struct Opened {
        std::filesystem::path file;
        KeyFileIdentity identity;
        std::shared_ptr<const RsaKeyPair> pair;
    };

    mutable std::mutex mutex;
    // By the data folder's path and the name.
    std::map<std::pair<std::string, std::string>, Opened> opened;
};

} // namespace Tessivar::Utils::Detail
