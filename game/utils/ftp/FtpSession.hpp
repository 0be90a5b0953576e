#pragma once

#include "game/utils/ftp/FtpConversation.hpp"

#include <cstdint>
#include <curl/curl.h>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Tessivar::Utils {

/// What one FTP connection does after logging in.
struct FtpSessionDef {
    /// The address libcurl works on (a folder for commands and listings, the file for an upload).
    std::string url;
    std::string userName;
    std::string password;
    /// Explicit TLS on the control and data connections (AUTH TLS, PBSZ 0, PROT P).
    bool enableSsl = false;
    /// Commands sent after changing to the folder of `url` (with no transfer: "MKD name").
    std::vector<std::string> commands;
    /// A listing command to run over a data connection instead of a file transfer ("NLST name").
    std::optional<std::string> listCommand;
    /// Bytes to store at `url` (STOR).
    std::optional<std::span<const std::uint8_t>> upload;
};

/// How a session ended.
struct FtpSessionOutcome {
    CURLcode code = CURLE_OK;
    /// The failure text when `code` is not CURLE_OK, with the server's error reply when one caused it.
    std::string error;
    /// Everything said on the control connection, ending with the QUIT and its reply when the server
    /// answered it.
    FtpConversation conversation;
    /// The bytes that came over the data connection (a listing).
    std::vector<std::uint8_t> received;
};

/// The connection settings shared by every FTP operation: the given log-in, plain or explicit TLS
/// (certificates checked against `TrustedCertificates`), no proxy, binary transfers, a passive data
/// connection, 100 s for connecting and for each reply except the one after a transfer's data (which may
/// come only once the server has drained what sat in socket buffers), 300 s without progress for a
/// transfer and its closing reply, and one connection per session that is closed with QUIT before this
/// returns.
FtpSessionOutcome RunFtpSession(const FtpSessionDef& def);

} // namespace Tessivar::Utils
