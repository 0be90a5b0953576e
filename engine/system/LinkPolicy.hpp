#pragma once

#include <filesystem>

namespace Engine {

/// What a file operation does with a symbolic link where it expects a file.
enum class LinkPolicy {
    FollowAny,  ///< followed wherever it points, as the system does by default
    FollowOwn,  ///< followed only while each link belongs to this user (one the player made); a link of
                ///< another user is treated as under FollowNone
    FollowNone, ///< never followed: a read fails, a replacement replaces the link itself
};

/// The path an operation under `policy` works on for `path`: the link chain's end as far as the policy
/// follows it (a missing end included, so that a link to a file not yet made is honoured). Under
/// FollowNone, and for a path that is no link, `path` itself.
std::filesystem::path ResolveLinks(const std::filesystem::path& path, LinkPolicy policy);

/// The open(2) flag that keeps the last step of a path from following a link under `policy`.
int NoFollowFlag(LinkPolicy policy);

} // namespace Engine
