#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace Tessivar::Utils {

/// Stores `data` as the file `path` ("/"-separated, resolved against the base address `url`), creating the
/// missing folders of the path one level at a time: each folder is looked for in the listing of its parent
/// and made (`FtpMakeDirectory`) when it is not there; empty, "." and ".." segments name no folder to make.
/// Unless `forceReplace`, a file that the listing of its own address shows is left as it is (information
/// "File <path> already exist. Skip", true). Every listing, folder and upload is a connection of its own.
/// A path without a file name logs the warning "File path not set" and sends nothing; so does a user name or
/// password holding CR, LF or NUL (a warning that does not quote it); a failure of an inner operation is
/// logged by it; all return false. Characters of `path` that would change the meaning of an
/// address ("?", "#", "%", spaces, ...) stand for themselves. Throws `InvalidUrlError` unless `url` is an
/// absolute FTP address.
bool SendFileToFtp(const std::string& url, const std::string& userName, const std::string& password,
                   const std::string& path, std::span<const std::uint8_t> data, bool forceReplace,
                   bool enableSsl);

} // namespace Tessivar::Utils
