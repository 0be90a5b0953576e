#pragma once

#include <filesystem>
#include <optional>
#include <sys/stat.h>

namespace Tessivar::Utils::Detail {

/// What tells a key file from any other file that is or was at its path: a file put in its place, written
/// again, or given another owner or mode differs in at least one field. A rewrite in place to the same size
/// within one tick of the file system's clock goes unseen; the key store never writes a file in place.
struct KeyFileIdentity {
    dev_t device = 0;    ///< The file system it is on.
    ino_t inode = 0;     ///< Which file of that file system.
    mode_t mode = 0;     ///< Its type and permissions.
    uid_t owner = 0;     ///< Its owner.
    off_t size = 0;      ///< Its length in bytes.
    timespec modified{}; ///< When its content was last written.
    timespec changed{};  ///< When its content or its attributes last changed.

    /// The identity of the file that `info` (from lstat or fstat) describes.
    static KeyFileIdentity Of(const struct stat& info);
    /// The identity of the file at `path`, not following a link; nothing when it cannot be examined.
    static std::optional<KeyFileIdentity> At(const std::filesystem::path& path);

    /// Whether both describe the same, unchanged file.
    friend bool operator==(const KeyFileIdentity& a, const KeyFileIdentity& b);
};

} // namespace Tessivar::Utils::Detail
