#include "game/utils/crypto/RsaKeyStore.hpp"

#include "engine/system/AtomicFile.hpp"
#include "engine/system/FileError.hpp"
#include "engine/system/Folders.hpp"
#include "game/utils/crypto/Digests.hpp"
#include "game/utils/crypto/KeyFileIdentity.hpp"
#include "game/utils/crypto/OpenedKeyPairs.hpp"

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Tessivar::Utils {

namespace fs = std::filesystem;

namespace {

constexpr mode_t FolderMode = 0700;
constexpr mode_t FileMode = 0600;

[[noreturn]] void ThrowStoreError(const std::string& what, const fs::path& path) {
    throw KeyStoreError("The RSA key store cannot use " + path.string() + ": " + what);
}

// Holds an exclusive lock on the key folder while it lives; locks on separate opens of the folder exclude
// each other across processes and across threads alike.
class FolderLock {
public:
    explicit FolderLock(const fs::path& folder)
        : fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)) {
        if (fd < 0)
            throw Engine::FileError("open the key folder", folder, Engine::LastSystemError());
        while (::flock(fd, LOCK_EX) != 0) {
            if (errno != EINTR) {
                const auto error = Engine::LastSystemError();
                ::close(fd);
                throw Engine::FileError("lock the key folder", folder, error);
            }
        }
    }
    ~FolderLock() { ::close(fd); }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int fd;
};

/// A pair as read from or written to its file, with the identity the file had.
struct StoredPair {
    RsaKeyPair pair;
    Detail::KeyFileIdentity identity;
};

/// The stored pair at `path`, or nothing when no pair was stored there yet.
std::optional<StoredPair> ReadStoredPair(const fs::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        if (errno == ENOENT)
            return std::nullopt;
        throw Engine::FileError("examine the key file", path, Engine::LastSystemError());
    }
    if (!S_ISREG(info.st_mode))
        ThrowStoreError("it is not a regular file", path);
    if (info.st_uid != ::geteuid())
        ThrowStoreError("it belongs to another user", path);
    // Only the placeholder of a store that was interrupted is empty; no text was ever encrypted under it.
    if (info.st_size == 0)
        return std::nullopt;
    if ((info.st_mode & 07777) != FileMode) {
        if (::chmod(path.c_str(), FileMode) != 0)
            throw Engine::FileError("restrict the permissions of the key file", path,
                                    Engine::LastSystemError());
        if (::lstat(path.c_str(), &info) != 0)
            throw Engine::FileError("examine the key file", path, Engine::LastSystemError());
    }
    // Taken before the read, so a file replaced in between is at worst read again on the next use.
    const Detail::KeyFileIdentity identity = Detail::KeyFileIdentity::Of(info);
    const SecretBytes pem(Engine::ReadFileBytes(path));
    std::optional<StoredPair> stored;
    try {
        stored.emplace(StoredPair{RsaKeyPair::FromPem(pem.View()), identity});
    } catch (const CryptoError&) {
        ThrowStoreError("it does not hold a readable RSA key pair", path);
    }
    if (stored->pair.Bits() != RsaKeyBits)
        ThrowStoreError("its key pair is not of " + std::to_string(RsaKeyBits) + " bits", path);
    return stored;
}

void StorePrivately(const fs::path& path, const SecretBytes& pem) {
    // ReplaceFileAtomically gives its temporary file the mode of the file it replaces before it writes a
    // byte, so an owner-only placeholder keeps the key private from its first byte on, whatever the umask,
    // without changing the process-wide umask under other threads.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, FileMode);
    if (fd < 0)
        throw Engine::FileError("create the key file", path, Engine::LastSystemError());
    const bool privateMode = ::fchmod(fd, FileMode) == 0;
    const auto error = Engine::LastSystemError();
    ::close(fd);
    try {
        if (!privateMode)
            throw Engine::FileError("restrict the permissions of the key file", path, error);
        Engine::ReplaceFileAtomically(path, pem.View());
    } catch (...) {
        ::unlink(path.c_str());
        throw;
    }
}

/// A fresh pair, stored at `path`.
StoredPair StoreNewPair(const fs::path& path) {
    RsaKeyPair pair = RsaKeyPair::Generate(RsaKeyBits);
    StorePrivately(path, pair.ToPem());
    const std::optional<Detail::KeyFileIdentity> identity = Detail::KeyFileIdentity::At(path);
    if (!identity)
        throw Engine::FileError("examine the key file", path, Engine::LastSystemError());
    return {std::move(pair), *identity};
}

/// The key folder in `dataFolder`, made or narrowed as RsaKeyFolder says.
fs::path KeyFolderIn(const fs::path& dataFolder) {
    const fs::path folder = dataFolder / "keys";
    if (::mkdir(folder.c_str(), FolderMode) != 0 && errno != EEXIST)
        throw Engine::FileError("create the key folder", folder, Engine::LastSystemError());
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0)
        throw Engine::FileError("examine the key folder", folder, Engine::LastSystemError());
    if (!S_ISDIR(info.st_mode))
        ThrowStoreError("it is not a folder", folder);
    if (info.st_uid != ::geteuid())
        ThrowStoreError("it belongs to another user", folder);
    // mkdir's mode is narrowed by the umask only, never widened; an older, wider folder is narrowed here.
    if ((info.st_mode & 07777) != FolderMode && ::chmod(folder.c_str(), FolderMode) != 0)
        throw Engine::FileError("restrict the permissions of the key folder", folder,
                                Engine::LastSystemError());
    return folder;
}

} // namespace

fs::path RsaKeyFolder() {
    return KeyFolderIn(Engine::Folders::PersistentDataPath());
}

std::string RsaKeyFileName(const std::string& name) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(name.data());
    return ToLowerHex(Detail::DigestOf(EVP_sha256(), std::span(bytes, name.size()))) + ".pem";
}

std::shared_ptr<const RsaKeyPair> OpenRsaKeyPair(const std::string& name) {
    // A pair already open is found without making the data folder: its file's identity check is enough.
    Detail::OpenedKeyPairs& opened = Detail::OpenedKeyPairs::Instance();
    if (std::shared_ptr<const RsaKeyPair> pair = opened.Find(Engine::Folders::ChosenDataPath(), name))
        return pair;
    const fs::path dataFolder = Engine::Folders::PersistentDataPath();
    const fs::path folder = KeyFolderIn(dataFolder);
    const FolderLock lock(folder);
    const fs::path path = folder / RsaKeyFileName(name);
    std::optional<StoredPair> stored = ReadStoredPair(path);
    if (!stored)
        stored.emplace(StoreNewPair(path));
    auto pair = std::make_shared<const RsaKeyPair>(std::move(stored->pair));
    opened.Keep(dataFolder, name, path, stored->identity, pair);
    return pair;
}

} // namespace Tessivar::Utils
