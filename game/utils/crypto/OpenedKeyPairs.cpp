#include "game/utils/crypto/OpenedKeyPairs.hpp"

#include <openssl/crypto.h>

namespace Tessivar::Utils::Detail {

OpenedKeyPairs::OpenedKeyPairs() {
    // OpenSSL registers its clean-up at exit when it starts; starting it first makes the set's destructor,
    // registered after, free the keys before that clean-up runs.
    OPENSSL_init_crypto(0, nullptr);
}

OpenedKeyPairs& OpenedKeyPairs::Instance() {
    static OpenedKeyPairs pairs;
    return pairs;
}

std::shared_ptr<const RsaKeyPair> OpenedKeyPairs::Find(const std::filesystem::path& dataFolder,
                                                       const std::string& name) const {
    Opened found;
    {
        const std::lock_guard lock(mutex);
        const auto entry = opened.find({dataFolder.native(), name});
        if (entry == opened.end())
            return nullptr;
        found = entry->second;
    }
    // The file is examined outside the lock, which then guards only the map.
    const std::optional<KeyFileIdentity> now = KeyFileIdentity::At(found.file);
    return now && *now == found.identity ? found.pair : nullptr;
}

void OpenedKeyPairs::Keep(const std::filesystem::path& dataFolder, const std::string& name,
                          std::filesystem::path file, const KeyFileIdentity& identity,
                          std::shared_ptr<const RsaKeyPair> pair) {
    const std::lock_guard lock(mutex);
    opened.insert_or_assign({dataFolder.native(), name}, Opened{std::move(file), identity, std::move(pair)});
}

} // namespace Tessivar::Utils::Detail
