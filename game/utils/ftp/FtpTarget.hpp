#pragma once

#include <optional>
#include <string>

namespace Tessivar::Utils {

/// An FTP address taken apart for the commands that name their target relative to its folder.
struct FtpTarget {
    /// The address without user information, query or fragment (credentials travel separately).
    std::string url;
    /// The address of the folder holding the target, ending with "/"; empty for the root itself.
    std::string parentUrl;
    /// The target's last path segment, percent-decoded ("my file" for ".../my%20file"); empty for the root.
    std::string name;
    /// Whether the address ends with "/", naming a folder.
    bool folderForm = false;
};

/// Takes `url` apart. Throws `InvalidUrlError` unless it is an absolute FTP address without query or
/// fragment.
FtpTarget ParseFtpTarget(const std::string& url);

/// Whether a name can be sent as the argument of a command: it must not hold CR, LF or NUL, which would
/// end the command line early.
bool IsSendableName(const std::string& name);

/// What keeps a user name or password from being sent ("the user name holds a line break or NUL": a line
/// break would let it add commands of its own to the log-in), without quoting it; nothing when both are fine.
std::optional<std::string> CredentialsProblem(const std::string& userName, const std::string& password);

} // namespace Tessivar::Utils
