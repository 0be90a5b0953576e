#include "engine/system/LinkPolicy.hpp"

#include <fcntl.h>
#include <limits.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {

std::filesystem::path ResolveLinks(const std::filesystem::path& path, LinkPolicy policy) {
    if (policy == LinkPolicy::FollowNone)
        return path;
    std::filesystem::path current = path;
    // As many links as the system itself follows before it reports a loop.
    for (int hop = 0; hop < 40; ++hop) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return current;
        if (policy == LinkPolicy::FollowOwn && info.st_uid != ::geteuid())
            return current;
        std::string target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(current.c_str(), target.data(), target.size());
        if (length < 0 || static_cast<std::size_t>(length) >= target.size())
            return current;
        target.resize(static_cast<std::size_t>(length));
        current = std::filesystem::path(target).is_absolute() ? std::filesystem::path(target)
                                                              : current.parent_path() / target;
    }
    return current;
}

int NoFollowFlag(LinkPolicy policy) {
    return policy == LinkPolicy::FollowAny ? 0 : O_NOFOLLOW;
}

} // namespace Engine
