#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Tessivar::Utils {

/// Every operation refuses a user name or password holding CR, LF or NUL with a warning that does not quote
/// it, and its failure result, before connecting.

/// Creates the folder `url` (MKD in its parent folder) on one connection. True when the server replied 257;
/// any other reply logs the information "<url>: <reply name>, <reply text>", and a failure (connection,
/// log-in, TLS, an error reply such as the one for a folder that exists) the warning "<url>: <failure>";
/// both return false. Throws `InvalidUrlError` unless `url` is an absolute FTP address.
bool FtpMakeDirectory(const std::string& url, const std::string& userName, const std::string& password,
                      bool enableSsl);

/// Lists `url` (NLST of its last segment in its parent folder, or of the folder itself for an address
/// ending with "/") on one connection. The entries are the non-empty lines of the listing, in order and
/// untouched, when the transfer opened with 150 or 125; any other reply logs the information line and a
/// failure (such as a name that does not exist) the warning line; both return an empty list. Throws
/// `InvalidUrlError` unless `url` is an absolute FTP address.
std::vector<std::string> FtpListDirectory(const std::string& url, const std::string& userName,
                                          const std::string& password, bool enableSsl);

/// Whether `url` is a folder the user can change into, found on one connection without a listing (which
/// some servers give without hidden names). Logs nothing. Throws `InvalidUrlError` unless `url` is an
/// absolute FTP address.
bool FtpFolderExists(const std::string& url, const std::string& userName, const std::string& password,
                     bool enableSsl);

/// Stores `data` as the file `url` (STOR, binary) on one connection. True when the QUIT that follows the
/// completed transfer was answered with 221; any other last reply logs the information line and a failure
/// the warning line; both return false. Throws `InvalidUrlError` unless `url` is an absolute FTP address.
bool FtpUploadFile(const std::string& url, const std::string& userName, const std::string& password,
                   std::span<const std::uint8_t> data, bool enableSsl);

} // namespace Tessivar::Utils
