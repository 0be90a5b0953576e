#pragma once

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

} // namespace Tessivar::Utils
