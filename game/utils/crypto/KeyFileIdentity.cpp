#include "game/utils/crypto/KeyFileIdentity.hpp"

namespace Tessivar::Utils::Detail {

namespace {

bool SameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

} // namespace

KeyFileIdentity KeyFileIdentity::Of(const struct stat& info) {
    return {info.st_dev, info.st_ino, info.st_mode, info.st_uid, info.st_size, info.st_mtim, info.st_ctim};
}

std::optional<KeyFileIdentity> KeyFileIdentity::At(const std::filesystem::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0)
        return std::nullopt;
    return Of(info);
}

bool operator==(const KeyFileIdentity& a, const KeyFileIdentity& b) {
    return a.device == b.device && a.inode == b.inode && a.mode == b.mode && a.owner == b.owner &&
           a.size == b.size && SameTime(a.modified, b.modified) && SameTime(a.changed, b.changed);
}

} // namespace Tessivar::Utils::Detail
